// The loans and fixed assets in the browser at 1366x768: the loan list with each of its tabs, the
// lender, customer and employee loan forms on each of their tabs, the calculator and the billing
// window; the fixed asset list with the asset form, the depreciation batch, and the fixed asset
// report's formats with their form. Each window must fit the screen with nothing overlapping or cut
// (window_checks.mjs); each is kept as a screenshot and left with its own Cancel or Close.
import {
  log, check, checkWindowSound, pressButton, settle, shoot, topWindow, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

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
    await checkWindowSound(page, win, `${where} fits the screen with nothing overlapping or cut`);
    await shoot(artefacts, win, where);
  }
  return id;
}

async function leave(page, win, button) {
  await pressButton(win, button);
  await settle(page);
}

// Presses a button of the window `id` and waits for the window it opens over it.
async function openOver(page, win, id, button, title) {
  await waitUntilOnTop(page, id);
  await pressButton(win, button);
  return waitForNewTopWindow(page, id, title);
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
  await openOver(page, list, listId, /^\?LenderInsert$/, /Adding a Loan from a Lender/);
  await lookAt(page, artefacts, 'Loan from a Lender');
  await leave(page, await waitForTopWindow(page, /Adding a Loan from a Lender/), /^\?Cancel$/);
  await waitUntilOnTop(page, listId);
  await page.locator(`#desktop .window[data-window="${listId}"] .tabs button[data-equate="?Tab:Customers"]`).click();
  await settle(page);
  await openOver(page, list, listId, /^\?CustomerInsert$/, /Adding a Loan to a Customer/);
  await lookAt(page, artefacts, 'Loan to a Customer');
  await leave(page, await waitForTopWindow(page, /Adding a Loan to a Customer/), /^\?Cancel$/);
  await openOver(page, list, listId, /^\?Calculator$/, /Loan Calculator/);
  await lookAt(page, artefacts, 'Loan Calculator');
  await leave(page, await waitForTopWindow(page, /Loan Calculator/), /^\?Close$/);
  await openOver(page, list, listId, /^\?CreateARBillings$/, /Loan Payment Billings/);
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
  const listId = await lookAt(page, artefacts, 'Fixed Assets');
  await openOver(page, list, listId, /^\?Insert$/, /Adding a Fixed Asset/);
  await lookAt(page, artefacts, 'Fixed Asset form');
  await leave(page, await waitForTopWindow(page, /Adding a Fixed Asset/), /^\?Cancel$/);
  await openOver(page, list, listId, /^\?Depreciation$/, /Depreciation Transactions/);
  await lookAt(page, artefacts, 'Depreciation batch');
  await leave(page, await waitForTopWindow(page, /Depreciation Transactions/), /^\?Close$/);
  await leave(page, await waitForTopWindow(page, /^Fixed Assets$/), /^\?Close$/);
}

async function assetReportFormats(page, artefacts) {
  const list = await openFromMenu(page, 'BROWSEGLASSETREPORTLIMITS', /^Fixed Asset Report$/);
  const listId = await lookAt(page, artefacts, 'Fixed Asset Report formats');
  await openOver(page, list, listId, /^\?Insert$/, /Adding a Fixed Asset Listing/);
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
