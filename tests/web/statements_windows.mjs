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

// "Change" edits the highlighted period's budget in its cell: the entry stands over the cell, and
// Enter puts the new budget in the row and hides the entry.
async function budgetEditedInItsCell(page, form) {
  const first = form.locator('.ctl.list[data-equate="?BudgetList"] tbody tr').first();
  await first.click();
  await settle(page);
  await pressButton(form, /^\?Change$/);
  const editor = form.locator('input.ctl[data-equate="?EditBudget"]');
  await editor.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await settle(page);
  const cell = first.locator('td').nth(2);
  const [at, over] = [await editor.boundingBox(), await cell.boundingBox()];
  check(Math.abs(at.x - over.x) < 2 && Math.abs(at.y - over.y) < 2 && Math.abs(at.width - over.width) < 2,
    `the budget's entry stands over its cell (${JSON.stringify(at)} over ${JSON.stringify(over)})`);
  await editor.fill('500');
  await editor.press('Enter');
  await settle(page);
  check(/500\.00/.test(await cell.innerText()), 'the new budget shows in its cell');
  check(!(await editor.isVisible()), 'the entry hides once the edit is done');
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
  await budgetEditedInItsCell(page, form);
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
