// A file of no bytes chosen "From this computer" at every question that opens a file: the batch
// import's question for a missing file, an import source's file, the account conversion table's
// file, the outside journal, the reconciliation's statement file, a loan's attachments (chosen and
// dropped), the report designer's Open, a designer report printed from a file, a check format of the
// bank information and the text file of the statement print formats. Each time the file is sent as
// any other and the place does with it what it does with an empty file of the installation.
import {
  HOST_ANSWER_MS, answerMessages, check, comesTo, dialogBox, log, messageText, pressButton, settle, shoot,
  typeInto, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop, windowWithId,
} from './page_acts.mjs';
import { reconciliationAtItsStatementStep } from './uploads.mjs';

const emptyFile = (name) => ({ name, mimeType: 'application/octet-stream', buffer: Buffer.alloc(0) });

// Answers the file dialog that shows with an empty file of this computer named `name`: the dialog
// closes with the file taken, never "… was not sent".
async function sendEmpty(page, artefacts, name, place) {
  const dialog = page.locator('#modal .dialog[data-kind="file"]');
  await dialog.waitFor({ timeout: HOST_ANSWER_MS });
  const chooser = page.waitForEvent('filechooser', { timeout: HOST_ANSWER_MS });
  await dialog.locator('.buttons button', { hasText: 'From this computer' }).click();
  await (await chooser).setFiles(emptyFile(name));
  const answered = await comesTo(page, () => {
    const d = document.querySelector('#modal .dialog[data-kind="file"]');
    return !d || !!d.querySelector('.refusal')?.textContent;
  });
  const refusal = await page.evaluate(() =>
    document.querySelector('#modal .dialog[data-kind="file"] .refusal')?.textContent || '');
  check(answered && !refusal, `${place}: an empty file from this computer is taken as any other${refusal ? ` (${refusal})` : ''}`);
  if (refusal) {
    await shoot(artefacts, dialog, `${place} empty file refused`);
    await dialog.locator('.buttons button', { hasText: /^Cancel$/ }).click();
  }
  await settle(page);
}

// The message that shows now, as one line, or '' when none does.
async function shownMessage(page) {
  await settle(page);
  return (await dialogBox(page).isVisible()) ? messageText(page) : '';
}

const buttonEnabled = (window, equate) => window.locator(`button.ctl[data-equate="${equate}"]`).isEnabled();
const rowsOf = (window, equate) => window.locator(`.ctl.list[data-equate="${equate}"] tbody tr`).count();

// The desk's import: the conversion table's file, an import source's file, the question for the
// source's missing file (an empty preview, Preview still at hand) and the outside journal.
async function atTheImport(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr').first().click();
  await settle(page);
  await pressButton(desk, /^\?IMPORT$/);
  const importWindow = await waitForTopWindow(page, /Import GL Transactions/);
  const importId = await importWindow.getAttribute('data-window');

  await pressButton(importWindow, /^\?EditConversion$/);
  const table = await waitForNewTopWindow(page, importId, /Account Conversion Table/);
  const rowsBefore = await rowsOf(table, '?Browse:1');
  await pressButton(table, /^\?CallFileDialog$/);
  await sendEmpty(page, artefacts, 'empty journal.csv', "the conversion table's file");
  const journal = await table.locator('input.ctl[data-equate="?JCL:NameTo"]').inputValue();
  check(journal === 'empty journal.csv' && await rowsOf(table, '?Browse:1') === rowsBefore,
    `the conversion table takes the empty file by its name and finds no account in it (${journal})`);
  await pressButton(table, /^\?Close$/);
  await answerMessages(page, artefacts, 'empty conversion file');
  await waitUntilOnTop(page, importId);

  await importWindow.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Transactions Exported' }).first()
    .click();
  await settle(page);
  await pressButton(importWindow, /^\?Change$/);
  const form = await waitForNewTopWindow(page, importId, /Changing a GL Transaction Import Source/);
  await pressButton(form, /^\?LookupFile$/);
  await sendEmpty(page, artefacts, 'empty source.txt', "an import source's file");
  const named = await form.locator('input.ctl[data-equate="?JCL:NameFrom"]').inputValue();
  check(named === 'empty source.txt', `the source takes the empty file by its name (${named})`);
  await typeInto(form, /^\?JCL:NameFrom$/, 'not on the server.txt');
  await settle(page);
  await pressButton(form, /^\?OK$/);
  await waitUntilOnTop(page, importId);

  await pressButton(importWindow, /^\?Preview$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/does not exist/.test(await messageText(page)), 'Preview asks for another file');
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).first().click();
  await sendEmpty(page, artefacts, 'empty.txt', 'the import');
  const said = await shownMessage(page);
  check(said === '' && await rowsOf(importWindow, '?ImportList') === 0 && await buttonEnabled(importWindow, '?Preview') &&
    !(await buttonEnabled(importWindow, '?Import')),
  `the empty file previews no line, without a word, Preview still at hand${said ? ` (${said})` : ''}`);
  await shoot(artefacts, importWindow, 'import of an empty file');

  await pressButton(importWindow, /^\?ImportOutside$/);
  await settle(page);
  if (await dialogBox(page).isVisible() && /Change File/.test(await dialogBox(page).innerText())) {
    await dialogBox(page).locator('.buttons button', { hasText: /^New File$/ }).first().click();
  }
  await sendEmpty(page, artefacts, 'empty journal.csv', 'the outside journal');
  const outsideSaid = await shownMessage(page);
  check(outsideSaid === '' && await rowsOf(importWindow, '?ImportList') === 0,
    `the empty journal gives no line and no word${outsideSaid ? ` (${outsideSaid})` : ''}`);
  await pressButton(importWindow, /^\?Close$/);
  await waitForTopWindow(page, /General Ledger Transactions/);
  await pressButton(desk, /^\?CLOSE$/);
  await settle(page);
}

// The reconciliation's statement step: an empty file holds no statement, which the step says.
async function atTheStatementStep(page, artefacts) {
  const { wizard, listId } = await reconciliationAtItsStatementStep(page, artefacts, 'empty statement');
  await pressButton(wizard, /^\?LookupFile$/);
  await sendEmpty(page, artefacts, 'empty statement.ofx', 'the statement file');
  const said = await shownMessage(page);
  log(`the statement step on an empty file: ${said}`);
  check(said !== '' && !/was not sent/.test(said), 'the statement step refuses the empty file as holding no statement');
  await shoot(artefacts, dialogBox(page), 'empty statement refused');
  await answerMessages(page, artefacts, 'empty statement refused');
  await pressButton(wizard, /^\?Cancel$/);
  await settle(page);
  if (await dialogBox(page).isVisible()) await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}

// A new loan's Attachments tab: an empty file chosen with Insert and one dropped on the form are
// attached as any others.
async function atTheAttachments(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLLOAN"]');
  const list = await waitForTopWindow(page, /^Loans$/);
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?LenderInsert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Loan from a Lender/);
  await form.locator('.tabs button[data-equate="?Tab:Attachments"]').click();
  await settle(page);
  await pressButton(form, /^\?AttachInsert$/);
  await sendEmpty(page, artefacts, 'empty note.txt', 'the attachments');
  const dropped = await page.evaluateHandle(() => {
    const dt = new DataTransfer();
    dt.items.add(new File([], 'empty scan.pdf', { type: 'application/pdf' }));
    return dt;
  });
  await form.dispatchEvent('dragover', { dataTransfer: dropped });
  await form.dispatchEvent('drop', { dataTransfer: dropped });
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/attach this file/.test(await messageText(page)), 'the loan asks whether to attach the empty file dropped');
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).first().click();
  const both = await comesTo(page, () => document.querySelectorAll(
    '#desktop .window.top .ctl.list[data-equate="?AttachmentList"] tbody tr').length === 2);
  const shown = await form.locator('.ctl.list[data-equate="?AttachmentList"] tbody tr').allTextContents();
  check(both && shown.some((t) => t.includes('empty note.txt') && t.includes('TXT')) &&
    shown.some((t) => t.includes('empty scan.pdf') && t.includes('PDF')),
  `the empty files chosen and dropped become attachments (${shown.join(' / ')})`);
  await shoot(artefacts, form, 'empty attachments');
  await pressButton(form, /^\?Cancel$/);
  await answerMessages(page, artefacts, 'empty attachments cancelled');
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}

// The designer's Open and a designer report printed from a file: an empty file is no definition,
// which the designer says.
async function atTheDesigner(page, artefacts) {
  await page.click('#menu button[data-procedure="PRINTGLTRANSSC/DESIGN"]');
  const designer = await waitForTopWindow(page, /Report Designer/);
  await settle(page);
  await pressButton(designer, /^\?Open$/);
  await sendEmpty(page, artefacts, 'empty.rpt', "the designer's Open");
  const opened = await shownMessage(page);
  log(`the designer's Open on an empty file: ${opened}`);
  check(opened !== '', 'the designer says the empty file is no definition');
  await answerMessages(page, artefacts, 'empty definition opened');
  await pressButton(designer, /^\?Close$/);
  await answerMessages(page, artefacts, 'designer closed');

  await page.click('#menu button[data-procedure="PRINTGLTRANSSC/FILE"]');
  await sendEmpty(page, artefacts, 'empty listing.rpt', 'a designer report printed from a file');
  const printed = await shownMessage(page);
  log(`a designer report from an empty file: ${printed}`);
  check(printed !== '', 'printing from the empty file says it is no definition');
  await answerMessages(page, artefacts, 'empty definition printed');
  await settle(page);
}

// The bank information's check format of a report file layout.
async function atTheCheckFormat(page, artefacts) {
  await page.click('#menu button[data-procedure="UPDATEBANKINFO"]');
  const form = await waitForTopWindow(page, /Bank/);
  await settle(page);
  await form.locator('select.ctl[data-equate="?GLBK:APCHECKS"]').selectOption('Sheetcraft');
  await settle(page);
  await pressButton(form, /^\?LookupAPCheckFormat$/);
  await sendEmpty(page, artefacts, 'empty check.rpt', "the bank information's check format");
  await answerMessages(page, artefacts, 'empty check format');
  await pressButton(form, /^\?Cancel$/);
  await answerMessages(page, artefacts, 'bank information cancelled');
}

// The text file of a print format of the statements, the company's and the consolidated.
async function atTheStatementTextFile(page, artefacts, procedure, listTitle) {
  await page.click(`#menu button[data-procedure="${procedure}"]`);
  const list = await waitForTopWindow(page, listTitle);
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Financial Statement/);
  const exportTo = form.locator('.ctl[data-equate="?GLL:INCLUDECLEARED"] input');
  await settle(page);
  for (const tab of await form.locator('.tabs button').all()) {
    if (await exportTo.isVisible()) break;
    await tab.click();
    await settle(page);
  }
  if (!(await exportTo.isChecked())) await exportTo.click();
  await settle(page);
  await pressButton(form, /^\?ExportFileLookup$/);
  await sendEmpty(page, artefacts, 'empty statement.txt', `the text file of ${procedure}`);
  await answerMessages(page, artefacts, `${procedure} empty text file`);
  await pressButton(form, /^\?Cancel$/);
  await answerMessages(page, artefacts, `${procedure} form cancelled`);
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}

export async function emptyFilesFromThisComputer(page, artefacts, offered) {
  if (offered.includes('BROWSEGLBATCH')) await atTheImport(page, artefacts);
  if (offered.includes('BROWSEGLREC')) await atTheStatementStep(page, artefacts);
  if (offered.includes('BROWSEGLLOAN')) await atTheAttachments(page, artefacts);
  if (offered.includes('PRINTGLTRANSSC/DESIGN') && offered.includes('PRINTGLTRANSSC/FILE')) await atTheDesigner(page, artefacts);
  if (offered.includes('UPDATEBANKINFO')) await atTheCheckFormat(page, artefacts);
  if (offered.includes('BROWSEGLFINANCIALLIMITS')) {
    await atTheStatementTextFile(page, artefacts, 'BROWSEGLFINANCIALLIMITS', /Financial Statement Printing/);
  }
  if (offered.includes('BROWSEMCGLFINANCIALLIMITS')) {
    await atTheStatementTextFile(page, artefacts, 'BROWSEMCGLFINANCIALLIMITS', /Multi-Company Financial Statement Printing/);
  }
  check(await page.locator('#desktop .window').count() === 0, 'every window the empty files were sent to is closed');
  log('empty files from this computer done in the browser');
}
