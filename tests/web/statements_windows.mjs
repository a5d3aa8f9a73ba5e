// The statements' and budgets' windows in the browser, as a user goes through them at 1366x768: the
// account budgets with an annual amount spread evenly, the budget proof formats and their form, the
// statement print formats with a new format and its over/under placement, and Print of that format
// through the over/under figures to the preview. Each window is checked where it shows
// (window_checks.mjs) and kept as a screenshot.
import {
  HOST_ANSWER_MS, answerMessages, check, checkWindowSound, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto, waitForNewTopWindow,
  waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

export async function checked(page, artefacts, name) {
  const win = topWindow(page);
  await checkWindowSound(page, win, `${name} fits the screen, nothing overlaps or sticks out`);
  await shoot(artefacts, win, name);
  return win;
}

async function answer(page, artefacts, name, caption) {
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  log(`message: ${await messageText(page)}`);
  await shoot(artefacts, dialogBox(page), name);
  await dialogBox(page).locator('.buttons button', { hasText: caption }).first().click();
  await settle(page);
}

async function budgets(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLBUDGETS"]');
  const list = await waitForTopWindow(page, /GL Account Budgets/);
  const listId = await list.getAttribute('data-window');
  await checked(page, artefacts, 'account-budgets');
  // An income account of the demo chart: no question about the balance sheet.
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: /^\s*4/ }).first().click();
  await settle(page);
  await pressButton(list, /^\?Change$/);
  await settle(page);
  if (await dialogBox(page).isVisible()) await answer(page, artefacts, 'balance-sheet-account', /^Yes$/);
  const form = await waitForNewTopWindow(page, listId, /Changing an Account Budget/);
  await checked(page, artefacts, 'account-budget');
  await typeInto(form, /^\?ANNUALBUDGET$/, '1200');
  await answer(page, artefacts, 'budget-re-allocation', /Evenly/);
  const rows = await form.locator('.ctl.list[data-equate="?BudgetList"] tbody tr').allInnerTexts();
  check(rows.length > 0 && rows.every((r) => /\d/.test(r)), `the budget spreads over the range's ${rows.length} periods`);
  await pressButton(form, /^\?Cancel$/);
  await waitUntilOnTop(page, listId);

  await pressButton(list, /^\?PrintBudgets$/);
  const proofs = await waitForNewTopWindow(page, listId, /Budget Proof Listing/);
  const proofsId = await proofs.getAttribute('data-window');
  await checked(page, artefacts, 'budget-proof-formats');
  await pressButton(proofs, /^\?Insert$/);
  const proofForm = await waitForNewTopWindow(page, proofsId, /Budget Proof Listing Report/);
  await checked(page, artefacts, 'budget-proof-format');
  await pressButton(proofForm, /^\?Cancel$/);
  await waitUntilOnTop(page, proofsId);
  await pressButton(proofs, /^\?Close$/);
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
}

async function statementFormats(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLFINANCIALLIMITS"]');
  const list = await waitForTopWindow(page, /Financial Statement Printing/);
  const listId = await list.getAttribute('data-window');
  await checked(page, artefacts, 'statement-print-formats');
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Financial Statement/);
  const formId = await form.getAttribute('data-window');
  await checked(page, artefacts, 'statement-print-format');
  await typeInto(form, /^\?GLL:ReportTitle$/, 'Browser Statements');
  await pressButton(form, /^\?OverUnder$/);
  const placement = await waitForNewTopWindow(page, formId, /Over\/Under Billings/);
  await placement.locator('.ctl[data-equate="?GLL:TYPEG"] input').click();
  await settle(page);
  await checked(page, artefacts, 'over-under-placement');
  await pressButton(placement, /^\?OK$/);
  await waitUntilOnTop(page, formId);
  await pressButton(form, /^\?OK$/);
  await settle(page);
  await answerMessages(page, artefacts, 'statement-format-ok');
  await waitUntilOnTop(page, listId);
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Browser Statements' }).first().click();
  await settle(page);
  await pressButton(list, /^\?Print$/);
  const figures = await waitForNewTopWindow(page, listId, /Over\/Under Billing Figures/);
  await figures.locator('.ctl[data-equate="?Proceed"]').waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await checked(page, artefacts, 'over-under-figures');
  await pressButton(figures, /^\?Proceed$/);
  // The browser shows the preview as a dialog over the desktop: its pages are drawn, Close ends it unprinted.
  const preview = page.locator('#modal .dialog[data-kind="preview"]');
  await preview.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  const title = (await preview.locator('.titlebar .title').innerText()).trim();
  const firstPage = preview.locator('.preview-pages img').first();
  await firstPage.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await firstPage.elementHandle(),
    { timeout: HOST_ANSWER_MS });
  const pages = await preview.locator('.preview-pages img').count();
  check(pages > 0, `the statements print to the preview: ${title}, ${pages} page(s) drawn`);
  await shoot(artefacts, preview, 'financial-statements-preview');
  await preview.locator('.buttons button', { hasText: /^Close$/ }).click();
  await settle(page);
  await answerMessages(page, artefacts, 'preview-closed');
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
}

export async function statementWindows(page, artefacts) {
  await budgets(page, artefacts);
  await statementFormats(page, artefacts);
}
