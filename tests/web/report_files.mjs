// A report's files reach the user's own machine: the detail listing's preview, titled by the
// report, makes a PDF where the user saves it (the save dialog shows only the installation's user
// folders, each with its folder icon) and the browser receives it as a download; asked to view it,
// the browser opens it in a new tab, never the server's desktop. The text export arrives the same
// way.
//
//     await reportFiles(page, context, artefacts, home);
import fs from 'node:fs';
import path from 'node:path';
import {
  HOST_ANSWER_MS, answerMessages, check, checkSoon, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto, waitForTopWindow,
} from './page_acts.mjs';

const TITLE = 'Browser Detail';
const PREVIEW_TITLE = 'Preview: General Ledger Detail by Account';

export async function dialogOfKind(page, kind) {
  await page.waitForSelector(`#modal .dialog[data-kind="${kind}"]`, { timeout: HOST_ANSWER_MS });
  return dialogBox(page);
}

// Prints the set from its list to the preview.
async function preview(page, list) {
  await list.locator('.ctl.list tbody tr', { hasText: TITLE }).first().click();
  await settle(page);
  await pressButton(list, /^\?Print$/);
  const shown = await dialogOfKind(page, 'preview');
  // The preview grows as its pages arrive, moving its buttons: a click made meanwhile could land
  // where a button was.
  await page.waitForFunction(() => [...document.querySelectorAll('#modal .preview-pages img')]
    .every((img) => img.complete), null, { timeout: HOST_ANSWER_MS });
  return shown;
}

// In the save dialog: up to the installation folder (a report's PDF is offered in the company's data
// folder), into the user's folder "reports", then the file name, then Save.
async function saveAs(page, artefacts, name, shot) {
  const dialog = await dialogOfKind(page, 'file');
  const where = dialog.locator('.where');
  // The dialog fetches its folder's listing after it shows: the heading is empty until then.
  await page.waitForFunction((box) => box.textContent !== '', await where.elementHandle(), { timeout: HOST_ANSWER_MS });
  for (let up = 0; up < 4; ++up) {
    const heading = await where.innerText();
    if (heading.trim() === 'Installation folder /') break;
    await dialog.locator('.files div.folder', { hasText: /^\.\.$/ }).first().click();
    await page.waitForFunction(([box, before]) => box.textContent !== before, [await where.elementHandle(), heading],
      { timeout: HOST_ANSWER_MS });
  }
  const folder = dialog.locator('.files div.folder', { hasText: 'reports' });
  await folder.waitFor({ timeout: HOST_ANSWER_MS });
  if (shot) {
    await checkSoon(async () => {
      const icons = await dialog.locator('.files div.folder img.icon').evaluateAll((imgs) =>
        imgs.map((i) => i.complete && i.naturalWidth > 0));
      return icons.length > 0 && icons.every(Boolean);
    }, 'each folder of the save dialog shows its folder icon');
    await shoot(artefacts, dialog, 'save-dialog-folders');
  }
  await folder.click();
  await dialog.locator('.files div.folder', { hasText: '..' }).waitFor({ timeout: HOST_ANSWER_MS });
  await dialog.locator('input:not([type="file"])').fill(name);
  await dialog.locator('.buttons button', { hasText: /^Save$/ }).click();
}

async function answer(page, button) {
  await dialogOfKind(page, 'message');
  log(`message: ${await messageText(page)}`);
  await dialogBox(page).locator('.buttons button', { hasText: new RegExp(`^${button}$`) }).first().click();
}

export async function reportFiles(page, context, artefacts, home) {
  fs.mkdirSync(path.join(home, 'reports'), { recursive: true });
  await page.click('#menu button[data-procedure="BROWSEGLDETAILLIMITS"]');
  const list = await waitForTopWindow(page, /./);
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?Insert$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  const form = topWindow(page);
  await typeInto(form, /^\?GLL:ReportTitle$/, TITLE);
  await settle(page);
  await pressButton(form, /^\?OK$/);
  await answerMessages(page, artefacts, 'detail-set');
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, listId,
    { timeout: HOST_ANSWER_MS });

  // Generate PDF File: the preview closes at once, the file is saved and comes down as a download.
  let shown = await preview(page, list);
  const title = (await shown.locator('.titlebar .title').innerText()).trim();
  check(title === PREVIEW_TITLE, `the preview is titled by its report ("${title}")`);
  await shoot(artefacts, shown, 'detail-preview');
  const downloaded = page.waitForEvent('download', { timeout: HOST_ANSWER_MS });
  downloaded.catch(() => {});  // its failure is told where it is awaited, after the steps before it
  await shown.locator('.buttons button', { hasText: 'Generate PDF File' }).click();
  // The dialog opens on the report's PDF name in the company's data folder.
  const pdfDialog = await dialogOfKind(page, 'file');
  await checkSoon(async () => (await pdfDialog.locator('.where').innerText()).trim() === 'Installation folder / companies/DEMO',
    'the PDF dialog opens in the company\'s data folder');
  const offeredName = await pdfDialog.locator('input:not([type="file"])').inputValue();
  check(offeredName === 'General Ledger Detail Listing.pdf', `the PDF dialog offers the report's name (${offeredName})`);
  await saveAs(page, artefacts, 'detail.pdf', true);
  await answer(page, 'No');   // View PDF?
  const download = await downloaded;
  check(download.suggestedFilename() === 'detail.pdf', `the browser receives the PDF as a download (${
    download.suggestedFilename()})`);
  const bytes = fs.readFileSync(await download.path());
  check(bytes.subarray(0, 5).toString() === '%PDF-', 'the download is the PDF');
  check(fs.existsSync(path.join(home, 'reports', 'detail.pdf')), 'the PDF is kept where the user saved it');
  await settle(page);

  // View PDF? Yes: the browser opens the PDF in a new tab.
  shown = await preview(page, list);
  const opened = context.waitForEvent('request', { predicate: (r) => /\/api\/download\?file=\d+&view=1/.test(r.url()),
    timeout: HOST_ANSWER_MS });
  opened.catch(() => {});  // its failure is told where it is awaited, after the steps before it
  await shown.locator('.buttons button', { hasText: 'Generate PDF File' }).click();
  await saveAs(page, artefacts, 'detail-shown.pdf', false);
  await answer(page, 'Yes');
  const request = await opened;
  const answerToTab = await page.request.get(request.url());
  check(answerToTab.status() === 200 && answerToTab.headers()['content-type'] === 'application/pdf' &&
    answerToTab.headers()['content-disposition'].startsWith('inline'), 'asked to view it, the browser opens the PDF in a tab');
  for (const p of context.pages().slice(1)) await p.close();
  check(await page.locator('#files a.open').count() > 0, 'the top bar keeps a link to open the PDF');
  await shoot(artefacts, page.locator('#topbar'), 'top-bar-files');

  // Export This Report: the text file comes down the same way.
  shown = await preview(page, list);
  const exported = page.waitForEvent('download', { timeout: HOST_ANSWER_MS });
  exported.catch(() => {});  // its failure is told where it is awaited, after the steps before it
  await shown.locator('.buttons button', { hasText: 'Export This Report' }).click();
  await saveAs(page, artefacts, 'detail.txt', false);
  const text = await exported;
  check(text.suggestedFilename() === 'detail.txt', 'the exported text comes down as a download too');
  await settle(page);
  await answerMessages(page, artefacts, 'detail-export');

  // A PDF that cannot be put where the user chose is said, naming the file as the browser names
  // files: the folder goes while the question whether to replace the PDF waits.
  shown = await preview(page, list);
  await shown.locator('.buttons button', { hasText: 'Generate PDF File' }).click();
  await saveAs(page, artefacts, 'detail.pdf', false);
  await dialogOfKind(page, 'message');
  const replace = await messageText(page);
  check(/already exists/.test(replace), `saving over the PDF asks first ("${replace}")`);
  const reports = path.join(home, 'reports'), gone = path.join(home, 'reports-gone');
  fs.renameSync(reports, gone);
  fs.rmSync(gone, { recursive: true });
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).first().click();
  await settle(page);
  await answer(page, 'No');   // View PDF?
  await settle(page);
  const unwritten = 'The PDF file could not be written to reports/detail.pdf.';
  await checkSoon(async () => (await dialogBox(page).isVisible()) && (await messageText(page)) === unwritten,
    `the PDF that could not be written is said as "${unwritten}"`);
  await shoot(artefacts, dialogBox(page), 'detail-pdf-not-written');
  const titled = (await dialogBox(page).locator('.titlebar .title').innerText()).trim();
  check(titled === 'PDF File Name and Location', `the message is titled by the PDF's dialog ("${titled}")`);
  await dialogBox(page).locator('.buttons button').first().click();
  await settle(page);
  check(!fs.existsSync(path.join(reports, 'detail.pdf')), 'no PDF stands where the folder was');
  fs.mkdirSync(reports, { recursive: true });

  await list.locator('.closebox').click();
  await answerMessages(page, artefacts, 'detail-list-closing');
  await page.waitForFunction((id) => !document.querySelector(`#desktop .window[data-window="${id}"]`), listId,
    { timeout: HOST_ANSWER_MS });
}
