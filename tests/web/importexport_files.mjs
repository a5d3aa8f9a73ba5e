// The batch export's file reaches the user's own machine, as a report's files do: a name typed
// without a folder lies in the installation's folder (never the server's working folder), the file
// comes down as a download with "Export Process Complete", and with "Preview the text file before
// closing" ticked it opens in a new tab instead, the window staying open. The same file handed to
// "Import Transactions" (the outside package's journal) is read like any other file, its lines
// unchecked: the names in its account column are asked for.
//
//     await batchExportFiles(page, context, artefacts, home);
import fs from 'node:fs';
import path from 'node:path';

import {
  HOST_ANSWER_MS, answerMessages, check, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto, waitForTopWindow,
} from './page_acts.mjs';
import { dialogOfKind } from './report_files.mjs';

const BATCH = 'Browser Batch';
const FILE = 'browser-export.txt';

async function messageSaying(page, pattern) {
  await dialogOfKind(page, 'message');
  const text = await messageText(page);
  check(pattern.test(text), `the message says "${text}"`);
}

export async function batchExportFiles(page, context, artefacts, home) {
  const file = path.join(home, FILE);
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: BATCH }).first().click();
  await settle(page);

  await pressButton(desk, /^\?EXPORT$/);
  const exportWindow = await waitForTopWindow(page, /General Ledger Batch Export/);
  await exportWindow.locator('.ctl[data-equate="?PreviewFile"]').first().click();  // off
  await settle(page);
  await typeInto(exportWindow, /^\?ExportFilename$/, FILE);
  await settle(page);
  const downloaded = page.waitForEvent('download', { timeout: HOST_ANSWER_MS });
  await pressButton(exportWindow, /^\?Proceed$/);
  await messageSaying(page, /^Export Process Complete$/);
  await answerMessages(page, artefacts, 'batch-export-file-done');
  const download = await downloaded;
  check(download.suggestedFilename() === FILE, `the export comes down as a download (${download.suggestedFilename()})`);
  check(/"G\/J"/.test(fs.readFileSync(await download.path(), 'utf8')), 'the download is the batch\'s lines');
  check(fs.existsSync(file), 'a name without a folder lies in the installation\'s folder');

  await exportWindow.locator('.ctl[data-equate="?PreviewFile"]').first().click();  // on again
  await settle(page);
  const opened = context.waitForEvent('request', { predicate: (r) => /\/api\/download\?file=\d+&view=1/.test(r.url()),
    timeout: HOST_ANSWER_MS });
  await pressButton(exportWindow, /^\?Proceed$/);
  const request = await opened;
  const shown = await page.request.get(request.url());
  check(shown.status() === 200 && /"G\/J"/.test(await shown.text()), 'with the preview ticked the text file opens in a tab');
  for (const p of context.pages().slice(1)) await p.close();
  await settle(page);
  check(!(await dialogBox(page).isVisible()), 'the preview takes the place of the message');
  check(/General Ledger Batch Export/.test(await topWindow(page).getAttribute('data-title')),
    'the export window stays open for another export');
  await shoot(artefacts, exportWindow, 'batch-export-previewed');
  await pressButton(exportWindow, /^\?Cancel$/);
  await waitForTopWindow(page, /General Ledger Transactions/);

  await pressButton(desk, /^\?IMPORT$/);
  const importWindow = await waitForTopWindow(page, /Import GL Transactions/);
  await pressButton(importWindow, /^\?ImportOutside$/);
  await settle(page);
  if (await page.locator('#modal .dialog[data-kind="message"]').isVisible()) {  // "Change File?": another file
    await dialogBox(page).locator('.buttons button', { hasText: /^New File$/ }).first().click();
  }
  const dialog = await dialogOfKind(page, 'file');
  await dialog.locator('input:not([type="file"])').fill(FILE);
  await dialog.locator('.buttons button', { hasText: /^OK$/ }).click();
  // Read by the outside package's columns like any other file, its lines unchecked: nothing is refused,
  // and the first name of its account column is asked for, which the user answers by cancelling.
  const question = await waitForTopWindow(page, /Specify a valid GL Account/);
  const asked = (await question.locator('.ctl[data-equate="?TransferAccount"]').textContent()).trim();   // shown, not edited
  log(`the outside journal asks for the export's name "${asked}"`);
  await shoot(artefacts, question, 'outside-import-given-an-export');
  await pressButton(question, /^\?CancelButton$/);
  await waitForTopWindow(page, /Import GL Transactions/);
  check(await importWindow.locator('.ctl.list[data-equate="?ImportList"] tbody tr').count() === 0,
    'nothing of the export is listed for the outside journal');
  await pressButton(importWindow, /^\?Close$/);
  await waitForTopWindow(page, /General Ledger Transactions/);
  await pressButton(desk, /^\?CLOSE$/);
  await settle(page);
  log('batch export files done in the browser');
}
