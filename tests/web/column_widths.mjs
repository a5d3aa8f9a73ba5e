// What a person reads in lists at 1366x768: the batch import's preview shows every column of the
// source's layout, the amounts among them, inside the list (the window has the room); the entry the
// import writes shows its Period whole at the batch desk ("DEC26", never "DEC…"), and once posted
// its FP whole in the reconciliation's marking list; the report designers list the dictionary's
// field captions and names whole; and the statement print forms show their date formats whole.
//
//     await columnWidths(page, artefacts, home, offered);
import fs from 'node:fs';
import path from 'node:path';

import {
  HOST_ANSWER_MS, answerMessages, check, checkWindowSound, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto,
  waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

const BATCH = 'Column Widths';
const PERIOD = 13;   // the demo's December, the current period
const OPERATING_CASH = '10100000';

// The values of the list's columns named that show cut ("DEC…"), each as `heading: "value"`; a
// column without a heading is named by its place (from 0); a heading the list does not have is named too. Run in the page: list.evaluate(cutValues, headings).
export function cutValues(list, headings) {
  const shown = [...list.querySelectorAll('thead th')].map((th) => th.textContent.trim());
  const cut = [];
  for (const heading of headings) {
    const at = typeof heading === 'number' ? heading : shown.indexOf(heading);   // a column without a heading by its place
    if (at < 0) cut.push(`${heading}: no such column`);
    for (const tr of at < 0 ? [] : list.querySelectorAll('tbody tr')) {
      const td = tr.cells[at];
      if (td && td.scrollWidth > td.clientWidth) cut.push(`${heading}: "${td.textContent}"`);
    }
  }
  return cut;
}

// The values of the list's column headed so (or at that place, from 0), row by row. Run in the page:
// list.evaluate(valuesOf, heading).
export function valuesOf(list, heading) {
  const at = typeof heading === 'number' ? heading
    : [...list.querySelectorAll('thead th')].findIndex((th) => th.textContent.trim() === heading);
  return [...list.querySelectorAll('tbody tr')].map((tr) => (at < 0 ? '' : tr.cells[at]?.textContent ?? ''));
}

// The headings of the list's columns that do not show inside it.
function columnsOutside(list) {
  const inner = list.getBoundingClientRect().left + list.clientLeft + list.clientWidth;
  return [...list.querySelectorAll('thead th')].filter((th) => th.getBoundingClientRect().right > inner + 1)
    .map((th) => th.textContent.trim());
}

// A balanced entry of two lines in the layout of the built-in source (the batch export's).
function importFile(home) {
  const file = path.join(home, 'column-widths.txt');
  const line = (account, side) =>
    `${PERIOD},"DEC","G/J",12/ 5/2026,"${account}","","","","","Office supplies","2040",0,315.75,${side}\r\n`;
  fs.writeFileSync(file, line('61000000', 'D') + line(OPERATING_CASH, 'C'));
  return file;
}

async function previewAndImport(page, artefacts, desk, file) {
  await pressButton(desk, /^\?IMPORT$/);
  const importWindow = await waitForTopWindow(page, /Import GL Transactions/);
  const importId = await importWindow.getAttribute('data-window');
  await importWindow.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Transactions Exported' }).first()
    .click();
  await settle(page);
  await pressButton(importWindow, /^\?Change$/);
  const sourceForm = await waitForNewTopWindow(page, importId, /Changing a GL Transaction Import Source/);
  await typeInto(sourceForm, /^\?JCL:NameFrom$/, file);
  await settle(page);
  await pressButton(sourceForm, /^\?OK$/);
  await waitUntilOnTop(page, importId);
  await pressButton(importWindow, /^\?Preview$/);
  const preview = importWindow.locator('.ctl.list[data-equate="?ImportList"]');
  await preview.locator('tbody tr').nth(1).waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  await shoot(artefacts, importWindow, 'import preview columns');
  const outside = await preview.evaluate(columnsOutside);
  const headings = await preview.locator('thead th').allTextContents();
  check(headings.length === 14 && outside.length === 0, `the preview shows all ${headings.length} columns of the source inside the list${
    outside.length ? ` (past its edge: ${outside.join(', ')})` : ''}`);
  check((await preview.locator('tbody tr').first().innerText()).includes('315.75'), 'the preview shows the amounts');
  await checkWindowSound(page, importWindow, 'the import window with its preview is sound');
  await pressButton(importWindow, /^\?Import$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/The import process has been completed/.test(await messageText(page)), 'the entry is imported');
  await answerMessages(page, artefacts, 'column widths import');
  await waitForTopWindow(page, /General Ledger Transactions/);
}

// The imported entry at the batch desk: its Period shows whole.
async function entryPeriod(page, artefacts, desk) {
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: BATCH }).first().click();
  const entries = desk.locator('.ctl.list[data-equate="?LIST"]');
  await entries.locator('tbody tr', { hasText: '315.75' }).first().waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  await shoot(artefacts, desk, 'batch desk entry period');
  const [period] = await entries.evaluate(valuesOf, 'Period');
  const cut = await entries.evaluate(cutValues, ['Period', 'Check No.', 'Total Debits', 'Total Credits']);
  check(/^[A-Z]{3}\d\d$/.test(period) && cut.length === 0, `the entries show their Period whole (${period}${
    cut.length ? `; cut: ${cut.join(', ')}` : ''})`);
  await checkWindowSound(page, desk, 'the batch desk with the entry is sound');
}

async function importedEntry(page, artefacts, home) {
  const file = importFile(home);
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const deskId = await desk.getAttribute('data-window');
  await pressButton(desk, /^\?INSERT:3$/);
  const batchForm = await waitForNewTopWindow(page, deskId, /Adding a GL Batch/);
  await typeInto(batchForm, /^\?GLB:DESCRIPTION$/, BATCH);
  await settle(page);
  await pressButton(batchForm, /^\?OK$/);
  await waitUntilOnTop(page, deskId);
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: BATCH }).first().click();
  await settle(page);
  await previewAndImport(page, artefacts, desk, file);
  await entryPeriod(page, artefacts, desk);
  await pressButton(desk, /^\?POST$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/^Posted 1 batch/.test(await messageText(page)), 'the imported batch is posted');
  await answerMessages(page, artefacts, 'column widths posting');
  await waitUntilOnTop(page, deskId);
  await pressButton(desk, /^\?CLOSE$/);
  await settle(page);
}

// The reconciliation of the operating cash account: the posted line's FP shows whole in the
// marking list.
async function markingListPeriod(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLREC"]');
  const list = await waitForTopWindow(page, /Bank Statement Reconciliation/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Operating Checking' }).first().click();
  await settle(page);
  await pressButton(list, /^\?Reconcile$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'column widths reconciliation opening');
  const wizard = topWindow(page);
  await pressButton(wizard, /^\?Next$/);
  const marking = wizard.locator('.ctl[data-equate="?MarkingList"]');
  await marking.or(dialogBox(page)).first().waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'column widths before the marking list');
  await marking.locator('tbody tr', { hasText: '315.75' }).first().waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  await shoot(artefacts, marking, 'marking list periods');
  const periods = await marking.evaluate(valuesOf, 'FP');
  const cut = await marking.evaluate(cutValues, ['FP', 'Check #', 'Date', 'Unmarked', 'Marked', 'Record #']);
  check(periods.includes('DEC26') && cut.length === 0, `the marking list shows its FP whole (${periods.join(', ')}${
    cut.length ? `; cut: ${cut.join(', ')}` : ''})`);
  await pressButton(wizard, /^\?Cancel$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
  await settle(page);
}

// The statement print forms, the company's and the multi-company one: the date printing formats
// show their format ("mmmmmmmmm dd, yyyy"), today's date in it and (the company's) its picture whole,
// under each form's own headings (the company's three columns go without, so are read by place).
async function statementDateFormats(page, artefacts, offered) {
  const lists = [['BROWSEGLFINANCIALLIMITS', /^Financial Statement Printing/, [0, 1, 2]],
    ['BROWSEMCGLFINANCIALLIMITS', /Multi-Company Financial Statement Printing/, ['Date Format', 'Example']]];
  for (const [procedure, title, columns] of lists.filter(([p]) => offered.includes(p))) {
    await page.click(`#menu button[data-procedure="${procedure}"]`);
    const list = await waitForTopWindow(page, title);
    const listId = await list.getAttribute('data-window');
    await pressButton(list, /^\?Insert$/);
    const form = await waitForNewTopWindow(page, listId, /Adding a Financial Statement/);
    const formats = form.locator('.ctl.list[data-equate="?DateFormatList"]');
    await formats.locator('tbody tr').nth(3).waitFor({ timeout: HOST_ANSWER_MS });
    await settle(page);
    await shoot(artefacts, formats, `${procedure} date formats`);
    const shown = await formats.evaluate(valuesOf, columns[0]);
    const cut = await formats.evaluate(cutValues, columns);
    check(shown.includes('mmmmmmmmm dd, yyyy') && cut.length === 0, `${procedure}: the date formats show whole (${
      shown.join(', ')}${cut.length ? `; cut: ${cut.join(', ')}` : ''})`);
    await pressButton(form, /^\?Cancel$/);
    await waitUntilOnTop(page, listId);
    await pressButton(list, /^\?Close$/);
    await settle(page);
  }
}

// Each report designer on the menu: every field caption and name of its dictionary shows whole.
async function designerDictionaries(page, artefacts, offered) {
  for (const procedure of offered.filter((p) => p.endsWith('/DESIGN'))) {
    await page.click(`#menu button[data-procedure="${procedure}"]`);
    const designer = await waitForTopWindow(page, /Report Designer/);
    const dictionary = designer.locator('.ctl.list[data-equate="?Dictionary"]');
    await dictionary.locator('tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
    await settle(page);
    const cut = await dictionary.evaluate(cutValues, ['Field', 'Name']);
    const rows = await dictionary.locator('tbody tr').count();
    check(rows > 0 && cut.length === 0, `${procedure}: the ${rows} fields of the dictionary show their captions and names whole${
      cut.length ? ` (cut: ${cut.join(', ')})` : ''}`);
    await shoot(artefacts, dictionary, `${procedure} dictionary`);
    await pressButton(designer, /^\?Close$/);
    await page.waitForFunction(() => !/Report Designer/.test(document.querySelector('#desktop .window.top')?.dataset.title || ''),
      null, { timeout: HOST_ANSWER_MS });
  }
}

export async function columnWidths(page, artefacts, home, offered) {
  if (offered.includes('BROWSEGLBATCH')) {
    await importedEntry(page, artefacts, home);
    if (offered.includes('BROWSEGLREC')) await markingListPeriod(page, artefacts);
  } else {
    log('skipped: the batch desk is not on the menu');
  }
  await designerDictionaries(page, artefacts, offered);
  await statementDateFormats(page, artefacts, offered);
}
