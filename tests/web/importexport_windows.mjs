// Batch export and import in the browser, as a person does them from the batch desk: the batch the
// journal entry scenario made is exported to a text file, the built-in import source is pointed at
// that file, previewed and imported back into the batch, which then holds the entry twice.
import fs from 'node:fs';
import path from 'node:path';

import {
  HOST_ANSWER_MS, answerMessages, check, checkWindowSound, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto,
  waitForTopWindow,
} from './page_acts.mjs';

const BATCH = 'Browser Batch';

async function waitForMessage(page, pattern) {
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  const text = await messageText(page);
  check(pattern.test(text), `the message says "${text}"`);
}

async function pickBatch(page, desk) {
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: BATCH }).first().click();
  await settle(page);
}

// Fits the screen, nothing overlaps or sticks out, no caption is cut.
async function checkWindow(page, win) {
  const title = await win.getAttribute('data-title');
  await checkWindowSound(page, win, `${title} is sound`);
}

async function entryRows(desk) {
  return desk.locator('.ctl.list[data-equate="?LIST"] tbody tr').count();
}

// The export and the import name their file as a user at the browser does: inside the
// installation's folder, without a folder.
export async function batchExportAndImport(page, artefacts, home) {
  const name = 'browser-batch.txt';
  const file = path.join(home, name);
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  await pickBatch(page, desk);
  const before = await entryRows(desk);
  check(before >= 1, 'the batch to export holds an entry');

  await pressButton(desk, /^\?EXPORT$/);
  const exportWindow = await waitForTopWindow(page, /General Ledger Batch Export/);
  await exportWindow.locator('.ctl[data-equate="?PreviewFile"]').first().click();
  await settle(page);
  await typeInto(exportWindow, /^\?ExportFilename$/, name);
  await settle(page);
  await shoot(artefacts, exportWindow, 'batch-export');
  await checkWindow(page, exportWindow);
  await pressButton(exportWindow, /^\?Proceed$/);
  await waitForMessage(page, /Export Process Complete/);
  await answerMessages(page, artefacts, 'batch-export-done');
  check(fs.existsSync(file) && /"G\/J"/.test(fs.readFileSync(file, 'utf8')), 'the export file holds the batch\'s lines');
  await pressButton(topWindow(page), /^\?Cancel$/);
  await waitForTopWindow(page, /General Ledger Transactions/);

  await pressButton(desk, /^\?IMPORT$/);
  const importWindow = await waitForTopWindow(page, /Import GL Transactions/);
  await checkWindow(page, importWindow);
  for (const [button, title] of [[/^\?Instructions$/, /Exporting Transaction Text File/],
    [/^\?EditConversion$/, /Account Conversion Table/]]) {
    await pressButton(importWindow, button);
    const opened = await waitForTopWindow(page, title);
    await checkWindow(page, opened);
    await pressButton(opened, /^\?Close$/);
    await waitForTopWindow(page, /Import GL Transactions/);
  }
  await importWindow.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Transactions Exported' }).first()
    .click();
  await settle(page);
  await pressButton(importWindow, /^\?Change$/);
  const sourceForm = await waitForTopWindow(page, /Changing a GL Transaction Import Source/);
  await typeInto(sourceForm, /^\?JCL:NameFrom$/, name);
  await settle(page);
  await shoot(artefacts, sourceForm, 'import-source');
  await checkWindow(page, sourceForm);
  await pressButton(sourceForm, /^\?OK$/);
  await waitForTopWindow(page, /Import GL Transactions/);
  await pressButton(topWindow(page), /^\?Preview$/);
  await topWindow(page).locator('.ctl.list[data-equate="?ImportList"] tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  await shoot(artefacts, topWindow(page), 'import-preview');
  // The preview's headings all stand at the left, over its figures too.
  const headings = await topWindow(page).locator('.ctl.list[data-equate="?ImportList"] thead th').evaluateAll(
    (ths) => ths.map((th) => `${th.textContent}:${getComputedStyle(th).textAlign}`));
  check(headings.length > 0 && headings.every((h) => /:(left|start)$/.test(h)),
    `the import preview's headings stand at the left (${headings.join(', ')})`);
  await checkWindow(page, topWindow(page));
  await pressButton(topWindow(page), /^\?Import$/);
  await waitForMessage(page, /The import process has been completed/);
  await answerMessages(page, artefacts, 'import-done');
  await waitForTopWindow(page, /General Ledger Transactions/);
  await pickBatch(page, desk);
  await page.waitForFunction((n) => document.querySelectorAll(
    '#desktop .window.top .ctl.list[data-equate="?LIST"] tbody tr').length > n, before, { timeout: HOST_ANSWER_MS });
  check(await entryRows(desk) === before + 1, 'the imported entry joins the batch');
  await shoot(artefacts, desk, 'batch-after-import');
  await pressButton(desk, /^\?CLOSE$/);
  await settle(page);
  log('batch export and import done in the browser');
}
