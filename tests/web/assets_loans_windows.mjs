// The loans and fixed assets in the browser at 1366x768: the loan list with each of its tabs, the
// lender, customer and employee loan forms on each of their tabs, the calculator and the billing
// window; the fixed asset list with the asset form, the depreciation batch, and the fixed asset
// report's formats with their form. Each window must fit the screen with nothing overlapping or cut
// (window_checks.mjs); each is kept as a screenshot and left with its own Cancel or Close.
import { log, check, pressButton, settle, shoot, topWindow, waitForTopWindow } from './page_acts.mjs';
import { windowProblems } from './window_checks.mjs';

async function tabs(page, id) {
  return page.$$eval(`#desktop .window[data-window="${id}"] .ctl.sheet .tabs button`, (bs) =>
    bs.filter((b) => !b.hidden).map((b) => b.dataset.equate));
}

// Checks the window on top on each of its tabs; answers its id.
async function lookAt(page, artefacts, name) {
  const win = topWindow(page);
  const id = await win.getAttribute('data-window');
  const all = await tabs(page, id);
  for (const tab of all.length ? all : [null]) {
    if (tab) {
      await page.locator(`#desktop .window[data-window="${id}"] .tabs button[data-equate="${tab}"]`).click();
      await settle(page);
    }
    const where = tab ? `${name} / ${tab.replace(/^\?Tab:/, '')}` : name;
    const problems = await page.evaluate(windowProblems, id);
    check(problems.length === 0, `${where} fits the screen with nothing overlapping or cut${
      problems.length ? `:\n  ${problems.join('\n  ')}` : ''}`);
    await shoot(artefacts, win, where);
  }
  return id;
}

async function leave(page, win, button) {
  await pressButton(win, button);
  await settle(page);
}

async function openFromMenu(page, procedure, title) {
  await page.click(`#menu button[data-procedure="${procedure}"]`);
  return waitForTopWindow(page, title);
}

async function loanList(page, artefacts) {
  const list = await openFromMenu(page, 'BROWSEGLLOAN', /^Loans$/);
  const listId = await lookAt(page, artefacts, 'Loans');
  await page.locator(`#desktop .window[data-window="${listId}"] .tabs button[data-equate="?Tab:Lenders"]`).click();
  await settle(page);
  await pressButton(list, /^\?LenderInsert$/);
  await lookAt(page, artefacts, 'Loan from a Lender');
  await leave(page, await waitForTopWindow(page, /Adding a Loan from a Lender/), /^\?Cancel$/);
  await page.locator(`#desktop .window[data-window="${listId}"] .tabs button[data-equate="?Tab:Customers"]`).click();
  await settle(page);
  await pressButton(list, /^\?CustomerInsert$/);
  await lookAt(page, artefacts, 'Loan to a Customer');
  await leave(page, await waitForTopWindow(page, /Adding a Loan to a Customer/), /^\?Cancel$/);
  await pressButton(list, /^\?Calculator$/);
  await lookAt(page, artefacts, 'Loan Calculator');
  await leave(page, await waitForTopWindow(page, /Loan Calculator/), /^\?Close$/);
  await pressButton(list, /^\?CreateARBillings$/);
  await lookAt(page, artefacts, 'Loan Payment Billings');
  await leave(page, await waitForTopWindow(page, /Loan Payment Billings/), /^\?Close$/);
  await leave(page, await waitForTopWindow(page, /^Loans$/), /^\?Close$/);
}

async function employeeLoan(page, artefacts) {
  await openFromMenu(page, 'UPDATEGLLOANPR', /Adding a Loan/);
  await lookAt(page, artefacts, 'Loan to an Employee');
  await leave(page, topWindow(page), /^\?Cancel$/);
}

async function fixedAssets(page, artefacts) {
  const list = await openFromMenu(page, 'BROWSEFIXEDASSETS', /^Fixed Assets$/);
  await lookAt(page, artefacts, 'Fixed Assets');
  await pressButton(list, /^\?Insert$/);
  await lookAt(page, artefacts, 'Fixed Asset form');
  await leave(page, await waitForTopWindow(page, /Adding a Fixed Asset/), /^\?Cancel$/);
  await pressButton(list, /^\?Depreciation$/);
  await lookAt(page, artefacts, 'Depreciation batch');
  await leave(page, await waitForTopWindow(page, /Depreciation Transactions/), /^\?Close$/);
  await leave(page, await waitForTopWindow(page, /^Fixed Assets$/), /^\?Close$/);
}

async function assetReportFormats(page, artefacts) {
  const list = await openFromMenu(page, 'BROWSEGLASSETREPORTLIMITS', /^Fixed Asset Report$/);
  await lookAt(page, artefacts, 'Fixed Asset Report formats');
  await pressButton(list, /^\?Insert$/);
  await lookAt(page, artefacts, 'Fixed Asset Report format');
  await leave(page, await waitForTopWindow(page, /Adding a Fixed Asset Listing/), /^\?Cancel$/);
  await leave(page, await waitForTopWindow(page, /^Fixed Asset Report$/), /^\?Close$/);
}

// Runs each part whose procedure the menu offers.
export async function assetsAndLoansWindows(page, artefacts, offered) {
  const parts = [['BROWSEGLLOAN', loanList], ['UPDATEGLLOANPR', employeeLoan], ['BROWSEFIXEDASSETS', fixedAssets],
    ['BROWSEGLASSETREPORTLIMITS', assetReportFormats]];
  for (const [procedure, part] of parts) {
    if (!offered.includes(procedure)) {
      log(`skipped: ${procedure} is not registered in this build`);
      continue;
    }
    await part(page, artefacts);
  }
}
