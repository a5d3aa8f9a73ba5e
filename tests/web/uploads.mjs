// Files from this computer in the browser: the reconciliation wizard's "..." answered "From this
// computer" with a bank statement (OFX) of the test's own folder, whose lines the wizard then shows;
// the batch import's file question answered the same way with a text file, whose entry the import
// writes into the batch; the outside package's journal, its account names converted; and two files dragged from the desktop onto a new loan's Attachments tab,
// which become two attachments, the picture among them shown as a picture; and a report definition
// opened in the designer from this computer (after one over the limit was refused), changed and saved
// back as a download.
import fs from 'node:fs';
import path from 'node:path';

import {
  HOST_ANSWER_MS, answerMessages, check, comesTo, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto, waitForNewTopWindow,
  waitForTopWindow, waitUntilOnTop, windowWithId,
} from './page_acts.mjs';

// A real bitmap (BMP, 24 bits) of the size, all blue.
function bmp(width, height) {
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const out = Buffer.alloc(54 + rowBytes * height);
  out.write('BM', 0, 'ascii');
  out.writeUInt32LE(out.length, 2);
  out.writeUInt32LE(54, 10);   // where the pixels start
  out.writeUInt32LE(40, 14);   // the size of the information header
  out.writeInt32LE(width, 18);
  out.writeInt32LE(height, 22);
  out.writeUInt16LE(1, 26);    // planes
  out.writeUInt16LE(24, 28);   // bits
  out.writeUInt32LE(rowBytes * height, 34);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) out.set([0xB4, 0x6D, 0x2E], 54 + y * rowBytes + x * 3);   // blue, green, red
  return out;
}

const ymd = (d) => `${d.getFullYear()}${String(d.getMonth() + 1).padStart(2, '0')}${String(d.getDate()).padStart(2, '0')}`;

// A statement of this month up to today: two lines.
function ofxStatement() {
  const today = new Date();
  const first = new Date(today.getFullYear(), today.getMonth(), 1);
  const line = (date, amount, id, name) =>
    `<STMTTRN>\r\n<TRNTYPE>OTHER\r\n<DTPOSTED>${ymd(date)}\r\n<TRNAMT>${amount}\r\n<FITID>${id}\r\n<NAME>${name}\r\n</STMTTRN>\r\n`;
  return 'OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n' +
    '<BANKACCTFROM>\r\n<ACCTID>000555000111\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n' +
    `<DTSTART>${ymd(first)}\r\n<DTEND>${ymd(today)}\r\n` +
    line(first, '-42.50', 'U1', 'Bank charge') + line(today, '1000.00', 'U2', 'Deposit') +
    `</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>957.50\r\n<DTASOF>${ymd(today)}\r\n</LEDGERBAL>\r\n</STMTRS>\r\n` +
    '</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n';
}

// Answers the file dialog that shows with a file of this computer, as a user picks it after
// "From this computer".
async function answerFromThisComputer(page, artefacts, file, name) {
  const dialog = page.locator('#modal .dialog[data-kind="file"]');
  await dialog.waitFor({ timeout: HOST_ANSWER_MS });
  const from = dialog.locator('.buttons button', { hasText: 'From this computer' });
  check(await from.isVisible(), `the file dialog of ${name} offers "From this computer"`);
  await shoot(artefacts, dialog, `${name} file dialog`);
  const chooser = page.waitForEvent('filechooser', { timeout: HOST_ANSWER_MS });
  await from.click();
  await (await chooser).setFiles(file);
  await page.waitForFunction(() => !document.querySelector('#modal .dialog[data-kind="file"]'), null, { timeout: HOST_ANSWER_MS });
  await settle(page);
}

// Picks a file of this computer that the host refuses in the file dialog that shows: the dialog stays
// open, says which file was not sent and why, and is still headed by the server's folder it lists.
// `file` is a path, or a file the page makes ({name, mimeType, buffer}) under a name no folder holds.
async function refusedFromThisComputer(page, artefacts, file, name, why) {
  const dialog = page.locator('#modal .dialog[data-kind="file"]');
  await dialog.waitFor({ timeout: HOST_ANSWER_MS });
  await page.evaluate(() => document.querySelector('#modal .dialog[data-kind="file"] .refusal')?.replaceChildren());
  const chooser = page.waitForEvent('filechooser', { timeout: HOST_ANSWER_MS });
  await dialog.locator('.buttons button', { hasText: 'From this computer' }).click();
  await (await chooser).setFiles(file);
  await page.waitForFunction(() => document.querySelector('#modal .dialog[data-kind="file"] .refusal')?.textContent,
    null, { timeout: HOST_ANSWER_MS });
  const said = await dialog.locator('.refusal').textContent();
  const sent = typeof file === 'string' ? path.basename(file) : file.name;
  check(said === `${sent} was not sent: ${why}`, `${name}: the dialog says which file was refused and why (${said})`);
  const heading = await dialog.locator('.where').textContent();
  check(/^Installation folder \//.test(heading), `${name}: the dialog is still headed by the server's folder it lists (${heading})`);
  await shoot(artefacts, dialog, `${name} refused`);
}

// The reconciliation of the first account at its statement step, reconciled automatically: the
// wizard and the window of the accounts list.
export async function reconciliationAtItsStatementStep(page, artefacts, name) {
  await page.click('#menu button[data-procedure="BROWSEGLREC"]');
  const list = await waitForTopWindow(page, /Bank Statement Reconciliation/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr').first().click();
  await settle(page);
  await pressButton(list, /^\?Reconcile$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, `${name} opening`);
  const wizard = topWindow(page);
  const auto = wizard.locator('.ctl[data-equate="?GLM:AUTORECONCILE"] input');
  if (!(await auto.isChecked())) await auto.click();
  await settle(page);
  await pressButton(wizard, /^\?Next$/);
  await settle(page);
  await answerMessages(page, artefacts, `${name} step 2`);
  await wizard.locator('.ctl[data-equate="?LookupFile"]').waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  return { wizard, listId };
}

async function statementFromThisComputer(page, artefacts, folder) {
  const file = path.join(folder, 'checking statement.ofx');
  fs.writeFileSync(file, ofxStatement());
  const { wizard, listId } = await reconciliationAtItsStatementStep(page, artefacts, 'upload reconciliation');
  await pressButton(wizard, /^\?LookupFile$/);
  await answerFromThisComputer(page, artefacts, file, 'the statement file');
  await answerMessages(page, artefacts, 'upload reconciliation retrieved');
  const lines = wizard.locator('.ctl.list[data-equate="?StatementLines"] tbody tr');
  const listed = await comesTo(page, () => document.querySelectorAll(
    '#desktop .window.top .ctl.list[data-equate="?StatementLines"] tbody tr').length >= 2);
  const shown = await lines.allTextContents();
  log(`statement lines: ${shown.join(' / ')}`);
  check(listed && shown.length === 2 && shown.some((t) => /Bank charge/.test(t)) && shown.some((t) => /1,000\.00/.test(t)),
    'the wizard reads the statement brought in from this computer and shows its two lines');
  const fileName = await wizard.locator('.ctl[data-equate="?GLM:BankFilename"]').inputValue();
  check(fileName === 'checking statement.ofx',
    `the statement file brought in is shown by its own name, not the server's path (${fileName})`);
  await shoot(artefacts, wizard, 'reconciliation statement from this computer');
  await pressButton(wizard, /^\?Cancel$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  // The wizard bears the list's title: the list is told by its window, once the wizard has gone.
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}

// The built-in source pointed at a file that is not there: Preview asks for another, which comes
// from this computer.
async function importFromThisComputer(page, artefacts, folder, exported) {
  if (!fs.existsSync(exported)) {
    log('skipped: the batch import from this computer (no export of the batch to bring in)');
    return;
  }
  const file = path.join(folder, 'entries from the office.txt');
  fs.copyFileSync(exported, file);
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const batchRow = desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Browser Batch' }).first();
  await batchRow.click();
  await settle(page);
  const entries = desk.locator('.ctl.list[data-equate="?LIST"] tbody tr');
  const before = await entries.count();
  await pressButton(desk, /^\?IMPORT$/);
  const importWindow = await waitForTopWindow(page, /Import GL Transactions/);
  await importWindow.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Transactions Exported' }).first()
    .click();
  await settle(page);
  await pressButton(importWindow, /^\?Change$/);
  const sourceForm = await waitForTopWindow(page, /Changing a GL Transaction Import Source/);
  await typeInto(sourceForm, /^\?JCL:NameFrom$/, 'not-on-the-server.txt');
  await settle(page);
  await pressButton(sourceForm, /^\?OK$/);
  await waitForTopWindow(page, /Import GL Transactions/);
  await pressButton(topWindow(page), /^\?Preview$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/does not exist/.test(await messageText(page)), 'Preview says the source\'s file is not there');
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).first().click();
  await answerFromThisComputer(page, artefacts, file, 'the import');
  const rows = topWindow(page).locator('.ctl.list[data-equate="?ImportList"] tbody tr');
  await rows.first().waitFor({ timeout: HOST_ANSWER_MS });
  check(await rows.count() >= 1, 'the import previews the lines of the file brought in from this computer');
  await shoot(artefacts, topWindow(page), 'import preview from this computer');
  await importIntoTheBatch(page, artefacts, { importWindow: topWindow(page), desk, batchRow, entries, before },
    'the import of the file brought in completes', 'the entry of the file brought in joins the batch');
}

// Presses Import on the import window, answers its message, and checks that one more entry stands in
// the batch on the desk, which it then closes.
async function importIntoTheBatch(page, artefacts, { importWindow, desk, batchRow, entries, before }, completes, joins) {
  await pressButton(importWindow, /^\?Import$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/completed/.test(await messageText(page)), completes);
  await answerMessages(page, artefacts, completes);
  await waitForTopWindow(page, /General Ledger Transactions/);
  await batchRow.click();
  const joined = await comesTo(page, (n) => document.querySelectorAll(
    '#desktop .window.top .ctl.list[data-equate="?LIST"] tbody tr').length > n, before);
  check(joined && await entries.count() === before + 1, joins);
  await pressButton(desk, /^\?CLOSE$/);
  await settle(page);
}

// The outside package's journal brought in from this computer: each account name the conversion
// table does not know is asked for once and added to the table, and the transaction joins the batch.
export async function outsideJournalFromThisComputer(page, artefacts, folder) {
  const today = new Date();
  const mdy = `${String(today.getMonth() + 1).padStart(2, '0')}/${String(today.getDate()).padStart(2, '0')}/${today.getFullYear()}`;
  const file = path.join(folder, 'journal from the old books.csv');
  fs.writeFileSync(file, 'Trans #,Type,Date,Num,Name,Memo,Account,Debit,Credit\n' +
    `41,General Journal,${mdy},,Acme,Fuel,Fuel Expense,120.00,\n` +
    ',,,,,Fuel,Operating Checking,,120.00\n' +
    ',,,,,,,120.00,120.00\n');
  const converted = { 'Fuel Expense': '61000000', 'Operating Checking': '10100000' };
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const batchRow = desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Browser Batch' }).first();
  await batchRow.click();
  await settle(page);
  const entries = desk.locator('.ctl.list[data-equate="?LIST"] tbody tr');
  const before = await entries.count();
  await pressButton(desk, /^\?IMPORT$/);
  const importWindow = await waitForTopWindow(page, /Import GL Transactions/);
  await pressButton(importWindow, /^\?ImportOutside$/);
  await settle(page);
  if (await page.locator('#modal .dialog[data-kind="message"]').isVisible()) {  // "Change File?": another file
    await dialogBox(page).locator('.buttons button', { hasText: /^New File$/ }).first().click();
  }
  await answerFromThisComputer(page, artefacts, file, 'the outside journal');
  const asked = [];
  for (let i = 0; i < 4; ++i) {
    // Once the host is done with the file (or the last answer), the next name is asked, or none is.
    await settle(page);
    const question = page.locator('#desktop .window.top[data-title*="Specify a valid GL Account"]');
    if (!(await question.count())) break;
    const name = (await question.locator('.ctl[data-equate="?TransferAccount"]').textContent()).trim();
    asked.push(name);
    await typeInto(question, /^\?ReturnAccount$/, converted[name] || '10100000');
    await settle(page);
    await pressButton(question, /^\?OKButton$/);
    await settle(page);
  }
  check(asked.sort().join(', ') === 'Fuel Expense, Operating Checking',
    `each account name the conversion table lacks is asked for once (${asked.join(', ')})`);
  const rows = importWindow.locator('.ctl.list[data-equate="?ImportList"] tbody tr');
  await rows.first().waitFor({ timeout: HOST_ANSWER_MS });
  const shown = await rows.allTextContents();
  check(shown.length === 2 && shown.some((t) => t.includes('61000000')) && shown.some((t) => t.includes('10100000')),
    `the journal's lines are read with their converted accounts (${shown.join(' / ')})`);
  await shoot(artefacts, importWindow, 'outside journal from this computer');
  await importIntoTheBatch(page, artefacts, { importWindow, desk, batchRow, entries, before },
    'the outside journal brought in is imported', 'the journal\'s transaction joins the batch');
}

// Two files dragged from the desktop onto a new loan's Attachments tab.
async function dropOnTheLoanForm(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLLOAN"]');
  const list = await waitForTopWindow(page, /^Loans$/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.tabs button[data-equate="?Tab:Lenders"]').click();
  await settle(page);
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?LenderInsert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Loan from a Lender/);
  await form.locator('.tabs button[data-equate="?Tab:Attachments"]').click();
  await settle(page);
  check(await form.getAttribute('data-takes-files') === '1', 'the loan form takes files dropped on it');
  const files = [{ name: 'site plan.bmp', type: 'image/bmp', data: bmp(40, 30).toString('base64') },
    { name: 'lender letter.txt', type: 'text/plain', data: Buffer.from('Terms as agreed.').toString('base64') }];
  const dropped = await page.evaluateHandle((list) => {
    const dt = new DataTransfer();
    for (const f of list) dt.items.add(new File([Uint8Array.from(atob(f.data), (c) => c.charCodeAt(0))], f.name, { type: f.type }));
    return dt;
  }, files);
  await form.dispatchEvent('dragover', { dataTransfer: dropped });
  await form.dispatchEvent('drop', { dataTransfer: dropped });
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/attach these files/.test(await messageText(page)), 'the loan asks whether to attach the files dropped');
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).first().click();
  await settle(page);
  const rows = form.locator('.ctl.list[data-equate="?AttachmentList"] tbody tr');
  const attached = await comesTo(page, () => document.querySelectorAll(
    '#desktop .window.top .ctl.list[data-equate="?AttachmentList"] tbody tr').length === 2);
  const shown = await rows.allTextContents();
  check(attached && shown.length === 2 && shown.some((t) => t.includes('site plan.bmp')) && shown.some((t) => t.includes('lender letter.txt')),
    `the two files dropped become two attachments with their names (${shown.join(' / ')})`);
  await rows.filter({ hasText: 'site plan.bmp' }).first().click();
  await settle(page);
  // The picture shows once the browser has fetched it from the host: its address in the page is not enough.
  const picture = form.locator('.ctl[data-equate="?AttachmentPicture"] img.picture');
  await page.waitForFunction(() => document.querySelector(
    '#desktop .window.top .ctl[data-equate="?AttachmentPicture"] img.picture')?.complete, null, { timeout: HOST_ANSWER_MS });
  const size = await picture.evaluate((img) => (img.naturalWidth ? `${img.naturalWidth}x${img.naturalHeight}` : ''));
  check(size === '40x30', `the picture attached shows as a picture (${size || 'none'})`);
  await shoot(artefacts, form, 'loan attachments dropped');
  await pressButton(form, /^\?Cancel$/);
  await settle(page);
  await answerMessages(page, artefacts, 'loan with attachments cancelled');
  await waitForTopWindow(page, /^Loans$/);
  await pressButton(topWindow(page), /^\?Close$/);
  await settle(page);
}

// The report designer opens a definition of this computer's, the user changes its name, and "Save
// As..." writes it into the installation and hands it down as a download.
export async function designFromThisComputer(page, artefacts, folder) {
  const file = path.join(folder, 'my listing.rpt');
  fs.writeFileSync(file, 'QRVREPORT 1\ntype "PrintGLTransSC"\nname "My Listing"\nband detail height=180\n');
  await page.click('#menu button[data-procedure="PRINTGLTRANSSC/DESIGN"]');
  const designer = await waitForTopWindow(page, /Report Designer/);
  await settle(page);
  await pressButton(designer, /^\?Open$/);
  const tooLarge = path.join(folder, 'scanned listing.rpt');
  fs.writeFileSync(tooLarge, Buffer.alloc(20 * 1024 * 1024 + 1, 0x20));  // 20 MB is the limit of a file brought in
  await refusedFromThisComputer(page, artefacts, tooLarge, "the designer's Open",
    'The file is larger than 20 MB, the limit for a file brought in from this computer.');
  await refusedFromThisComputer(page, artefacts, { name: '../x.rpt', mimeType: 'text/plain', buffer: Buffer.from('x') },
    "the designer's Open, a name that climbs", 'That file name cannot be used: a name may not climb out of its folder ("..").');
  await answerFromThisComputer(page, artefacts, file, "the designer's Open");
  await answerMessages(page, artefacts, 'designer opened from this computer');
  const name = designer.locator('input.ctl[data-equate="?ReportName"]');
  check(await name.inputValue() === 'My Listing', `the designer shows the definition brought in (${await name.inputValue()})`);
  await typeInto(designer, /^\?ReportName$/, 'My Listing, Changed');
  await settle(page);
  const downloaded = page.waitForEvent('download', { timeout: HOST_ANSWER_MS });
  await pressButton(designer, /^\?SaveAs$/);
  const dialog = page.locator('#modal .dialog[data-kind="file"]');
  await dialog.waitFor({ timeout: HOST_ANSWER_MS });
  await dialog.locator('input:not([type="file"])').fill('my listing.rpt');
  await dialog.locator('.buttons button', { hasText: /^Save$/ }).click();
  const download = await downloaded;
  const text = fs.readFileSync(await download.path(), 'utf8');
  check(download.suggestedFilename() === 'my listing.rpt' && text.includes('name "My Listing, Changed"'),
    `the definition saved comes down as a download (${download.suggestedFilename()})`);
  await answerMessages(page, artefacts, 'designer saved');
  await pressButton(designer, /^\?Close$/);
  await settle(page);
  await answerMessages(page, artefacts, 'designer closed');
}

export async function filesFromThisComputer(page, artefacts, scratch, offered, home) {
  const folder = path.join(scratch, 'this computer');
  fs.mkdirSync(folder, { recursive: true });
  if (offered.includes('BROWSEGLREC')) await statementFromThisComputer(page, artefacts, folder);
  if (offered.includes('BROWSEGLBATCH')) await importFromThisComputer(page, artefacts, folder, path.join(home, 'browser-batch.txt'));
  if (offered.includes('BROWSEGLBATCH')) await outsideJournalFromThisComputer(page, artefacts, folder);
  if (offered.includes('BROWSEGLLOAN')) await dropOnTheLoanForm(page, artefacts);
  if (offered.includes('PRINTGLTRANSSC/DESIGN')) await designFromThisComputer(page, artefacts, folder);
  log('files from this computer done in the browser');
}
