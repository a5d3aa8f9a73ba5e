// What a person reads in lists at 1366x768: the batch import's preview shows every column of the
// source's layout, the amounts among them, inside the list (the window has the room).
//
//     await columnWidths(page, artefacts, home, offered);
import fs from 'node:fs';
import path from 'node:path';

import {
  answerMessages, check, checkWindowSound, dialogBox, log, messageText, pressButton, settle, shoot, typeInto,
  waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

const BATCH = 'Column Widths';
const PERIOD = 13;   // the demo's December, the current period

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
  fs.writeFileSync(file, line('61000000', 'D') + line('10100000', 'C'));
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
  await preview.locator('tbody tr').nth(1).waitFor({ timeout: 30000 });
  await settle(page);
  await shoot(artefacts, importWindow, 'import preview columns');
  const outside = await preview.evaluate(columnsOutside);
  const headings = await preview.locator('thead th').allTextContents();
  check(headings.length === 14 && outside.length === 0, `the preview shows all ${headings.length} columns of the source inside the list${
    outside.length ? ` (past its edge: ${outside.join(', ')})` : ''}`);
  check((await preview.locator('tbody tr').first().innerText()).includes('315.75'), 'the preview shows the amounts');
  await checkWindowSound(page, importWindow, 'the import window with its preview is sound');
  await pressButton(importWindow, /^\?Import$/);
  await dialogBox(page).waitFor({ timeout: 30000 });
  check(/The import process has been completed/.test(await messageText(page)), 'the entry is imported');
  await answerMessages(page, artefacts, 'column widths import');
  await waitForTopWindow(page, /General Ledger Transactions/);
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
  await pressButton(desk, /^\?CLOSE$/);
  await settle(page);
}

export async function columnWidths(page, artefacts, home, offered) {
  if (offered.includes('BROWSEGLBATCH')) await importedEntry(page, artefacts, home);
  else log('skipped: the batch desk is not on the menu');
}
