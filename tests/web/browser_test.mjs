// The ledger in a browser, end to end: a new installation with its demo company, the host serving
// the web display on a free port, and Debian's Chromium driven through Playwright's core package,
// on a 1366x768 screen. Each run refuses requests from elsewhere, signs in (after a wrong password)
// and goes through one part, which ctest runs as an entry of its own beside the others, each on an
// installation, port and browser profile of its own:
//
//   crawl-first, crawl-second
//            open every window a user can reach from the menu (the first from the procedures of the
//            menu's first part, up to the loans, the second from the rest) and check that each fits
//            the screen with its buttons in view, that nothing overlaps or sticks out and no caption
//            is cut (window_crawl.mjs);
//   desk     the day's work, each step building on the ones before: clicks the menu as windows
//            close and makes a report a favourite (menu_clicks.mjs); adds an account through its
//            form, typing a malformed number first and the right one as soon as the message is
//            answered, and finds it in the list; sets a current period and reads it in the top bar;
//            drags the statement designer's grip and checks that its list grows, and moves an
//            item to the bottom and back with Ctrl+PageDown and Ctrl+PageUp; clicks the beginning
//            balances' greyed list in vain, opens them with the system password that init printed
//            and enters a balance;
//            enters a journal entry of two lines in a new batch at the batch desk, the batch's
//            description typed with the user's clipboard (clipboard_checks.mjs); follows the focus
//            through the desk's windows (focus_checks.mjs); moves the entry to the other batch and
//            back with Paste on a batch right-clicked (batch_paste.mjs); exports that batch and
//            imports it back (importexport_windows.mjs, importexport_files.mjs); brings files in from
//            this computer (uploads.mjs); and signs out, signs in to another company and out again
//            for the bookkeeper, who starts afresh (next_user.mjs);
//   windows-first, windows-second
//            the windows only reached from inside others (deep_windows.mjs), a report's PDF and text
//            export fetched to this machine (report_files.mjs), and the windows of the loans and
//            assets, balance reports, report designer, reconciliation and loan billing (with how a
//            two-line caption, a spin box's arrows, a message without a caption and a combo's items
//            show, control_looks.mjs); then, in the
//            second, the windows of the statements, multi-company formats and projections (a
//            projection's notes sent to the clipboard and to a text file), the columns
//            of lists (column_widths.mjs), the pictures of a loan's attachments
//            (attachment_pictures.mjs) and, last, the reconciliation's marking list on payroll checks
//            a user's script posted (marking_list.mjs); each scenario on the demo company as init
//            made it;
//
// It keeps a screenshot of each window.
//
//     node tests/web/browser_test.mjs QRVHOST ARTEFACT_FOLDER crawl-first|crawl-second|desk|windows-first|windows-second
//
// Skips (a line starting "skipped:", exit code 77, which ctest reports as Skipped) when Chromium or
// web/node_modules is missing, so the C++ tests never depend on it; where the browser test must run
// (CI sets QRVGL_REQUIRE_BROWSER_TEST=1) a skip fails instead. Set up with:
// apt-get install -y chromium;  (cd web && npm ci)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {
  HOST_ANSWER_MS, PASSWORD_CHECK_MS, answerMessages, check, checkWindowSound, checkSoon, dialogBox, entryLike, focusedEquate, log, messageText, noticeAfterClick, pressButton, settle, shoot, topWindow,
  typeInto, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop, enterLine,
} from './page_acts.mjs';
import { deepWindows } from './deep_windows.mjs';
import { focusFollowsTheWindowInFront } from './focus_checks.mjs';
import { pasteMovesTheHighlightedEntry } from './batch_paste.mjs';
import { reportFiles } from './report_files.mjs';
import { balancesWindows } from './balances_windows.mjs';
import { designerWindow } from './designer_window.mjs';
import { WindowCrawl } from './window_crawl.mjs';
import { assetsAndLoansWindows } from './assets_loans_windows.mjs';
import { bankReconciliation } from './bankrec_windows.mjs';
import { accountBalanceGroups, columnGroups } from './column_groups.mjs';
import { accountWizardTabs, unplacedAccountQuestion } from './account_wizard.mjs';
import { controlLooks } from './control_looks.mjs';
import { batchFormIntervals, unheadedPickList } from './control_places.mjs';
import { demoLoanBilling } from './demo_loan_billing.mjs';
import { filesFromThisComputer } from './uploads.mjs';
import { menuClicksAsWindowsClose } from './menu_clicks.mjs';
import { theNextUser } from './next_user.mjs';
import { browserOrSkip, freePort, openBrowser, startHost, stopHost } from './host_harness.mjs';
import { keepFailure } from './page_record.mjs';
import { typeWithTheClipboard, useTheClipboard } from './clipboard_checks.mjs';

const PASSWORD = 'Browser-Test-1';
const NEW_ACCOUNT = '10900000';
const NEW_DESCRIPTION = 'Cash - Browser Test';
const DEMO_ACCOUNT = '10100000';   // an account of the demo chart
const DEMO_DESCRIPTION = 'Cash - Operating Checking';

const [qrvhost, artefacts, part] = process.argv.slice(2);
const scenarios = partNamed(part);
if (!artefacts || !scenarios) {
  console.error('usage: node tests/web/browser_test.mjs QRVHOST ARTEFACT_FOLDER crawl-first|crawl-second|desk|windows-first|windows-second');
  process.exit(2);
}
const chromium = browserOrSkip(qrvhost);

fs.mkdirSync(artefacts, { recursive: true });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'qrvweb-'));
const home = path.join(scratch, 'home');
let host = null;
let context = null;
let page = null;

// A raw request, as another site (or a rebound host name) would send it.
function rawRequest(port, method, urlPath, headers, body) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: urlPath, headers }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    if (body) req.write(body);
    req.end();
  });
}

// On the form's "Financial Statement" tab, drags the account from its drag area onto the first line
// of the statement, as a user places it; false when the form has no such tab.
async function placeOnStatement(page, form) {
  const tab = form.locator('.sheet .tabs button[data-equate="?Tab:FinancialStatement"]');
  if (await tab.count() === 0) {
    log('skipped: placing the account (the form has no statement tab)');
    return false;
  }
  await tab.click();
  const list = form.locator('.ctl.list[data-equate="?FinancialList"]');
  const firstLine = list.locator('tbody tr').first();
  await firstLine.waitFor({ timeout: HOST_ANSWER_MS });
  const before = Number(await list.getAttribute('data-rows'));
  await form.locator('.ctl[data-equate="?FinancialDragArea"]').dragTo(firstLine);
  await page.waitForFunction((n) => Number(document.querySelector(
    '#desktop .window.top .ctl.list[data-equate="?FinancialList"]')?.dataset.rows) === n + 1, before, { timeout: HOST_ANSWER_MS });
  await checkSoon(async () => await list.locator('tbody tr', { hasText: NEW_DESCRIPTION }).count() === 1,
    'the account dragged onto the statement has its row there');
  await shoot(artefacts, form, 'account-form-statement');
  return true;
}

// A malformed account number is refused with a message; once it is answered, the number field has
// the focus with its text selected, so the right number is typed straight away.
async function typeMalformedNumberThenTheRightOne(page, form) {
  const number = await entryLike(form, /AccountNumber/i);
  await number.click();
  await number.fill('1090-0000');
  await number.press('Tab');
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  log(`message: ${await messageText(page)}`);
  await shoot(artefacts, dialogBox(page), 'account-number-refused');
  await dialogBox(page).locator('.buttons button.default, .buttons button').first().click();
  await page.waitForSelector('#modal', { state: 'hidden', timeout: HOST_ANSWER_MS });
  check(/AccountNumber/i.test(await focusedEquate(page)), 'after the message the account number has the focus');
  await page.keyboard.type(NEW_ACCOUNT);
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => /Description/i.test(document.activeElement?.dataset.equate || ''), null,
    { timeout: HOST_ANSWER_MS });
  await settle(page);
  check(!(await dialogBox(page).isVisible()) && (await number.inputValue()) === NEW_ACCOUNT,
    'the right number typed at once is taken and Tab moves on to the description');
  check(await page.locator('#notice').textContent() === '', 'no refusal stays in the top bar');
}

// Adds the new account through the list's form; false when Insert opens no form.
async function addAccount(page, list, listId) {
  await pressButton(list, /^\?insert(:\d+)?$/i);
  // Once the host has answered Insert, a form or a message shows, or the list stays alone.
  await settle(page);
  if (!(await dialogBox(page).isVisible()) && await topWindow(page).getAttribute('data-window') === listId) return false;
  await answerMessages(page, artefacts, 'account-insert');
  const form = topWindow(page);
  if (await form.getAttribute('data-window') === listId) return false;
  log(`form: ${await form.getAttribute('data-title')}`);
  await typeMalformedNumberThenTheRightOne(page, form);
  await typeInto(form, /Description/i, NEW_DESCRIPTION);
  await shoot(artefacts, form, 'account-form');
  await settle(page);
  await page.keyboard.press('Control+Tab');
  await page.waitForFunction(() => document.querySelector('#desktop .window.top .tabs button.current')?.dataset.equate ===
    '?Tab:FinancialStatement', null, { timeout: HOST_ANSWER_MS });
  await page.keyboard.press('Alt+PageUp');
  await page.waitForFunction(() => document.querySelector('#desktop .window.top .tabs button.current')?.dataset.equate ===
    '?Tab:AccountSetup', null, { timeout: HOST_ANSWER_MS });
  check(true, 'Ctrl+Tab and Alt+PageUp bring the next and the previous tab of the form to the front');
  const placed = await placeOnStatement(page, form);
  await pressButton(form, /^\?ok$/i);
  await settle(page);
  if (placed) check(!(await dialogBox(page).isVisible()), 'a placed account is saved without a question');
  await answerMessages(page, artefacts, 'account-save');
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, listId,
    { timeout: HOST_ANSWER_MS });
  return true;
}

async function closeWindow(page, win) {
  const id = await win.getAttribute('data-window');
  await win.locator('.closebox').click();
  await answerMessages(page, artefacts, 'closing');
  await page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), id,
    { timeout: HOST_ANSWER_MS });
}

async function chartOfAccounts(page) {
  await page.click('#menu button[data-procedure="BROWSEGLMASTER"]');
  let list = await waitForTopWindow(page, /./);
  await list.locator('.ctl.list tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  const listId = await list.getAttribute('data-window');

  let wanted = { number: NEW_ACCOUNT, description: NEW_DESCRIPTION };
  if (await addAccount(page, list, listId)) {
    list = topWindow(page);
  } else {
    wanted = { number: DEMO_ACCOUNT, description: DEMO_DESCRIPTION };
    log('skipped: adding an account (pressing Insert opened no form: UPDATEGLMASTER is not registered in this build)');
  }
  const shown = list.locator('.ctl.list tbody tr', { hasText: wanted.description });
  await shown.first().waitFor({ timeout: HOST_ANSWER_MS });
  await shown.first().click();
  // The list may show the description in capitals and the number with its segment separators.
  await page.waitForFunction((text) => document.querySelector('#desktop .window.top tr.selected')?.innerText
    .toLowerCase().includes(text), wanted.description.toLowerCase(), { timeout: HOST_ANSWER_MS });
  check((await list.locator('tr.selected').innerText()).replace(/\D/g, '').includes(wanted.number),
    `account ${wanted.number} is in the list and picked`);
  await shoot(artefacts, list, 'chart-of-accounts-account-picked');
  await closeWindow(page, list);
}

// Makes the third period of the list the current one and reads it in the top bar.
async function fiscalPeriods(page) {
  await page.click('#menu button[data-procedure="BROWSEGLFISCAL"]');
  const list = await waitForTopWindow(page, /./);
  const rows = list.locator('.ctl.list tbody tr');
  await rows.first().waitFor({ timeout: HOST_ANSWER_MS });
  const count = await rows.count();
  check(count >= 3, `the period list shows ${count} periods`);
  await rows.nth(2).click();
  await page.waitForFunction(() => document.querySelector('#desktop .window.top .ctl.list')?.dataset.selected === '3',
    null, { timeout: HOST_ANSWER_MS });
  const description = (await rows.nth(2).locator('td').nth(2).innerText()).trim();   // "NOV 2026"
  const label = description.slice(0, 3) + description.slice(-2);
  check(!(await page.locator('#period').innerText()).includes(label), `the top bar does not show ${label} yet`);
  await pressButton(list, /^\?SetCurrent$/);
  await answerMessages(page, artefacts, 'set-current');
  await page.waitForFunction((l) => document.querySelector('#period').textContent.includes(l), label, { timeout: HOST_ANSWER_MS });
  check(true, `after "Set as Current Period" the top bar shows ${label}`);
  await checkSoon(async () => await rows.nth(2).locator('img.icon[src$="fullg.svg"]').count() === 1, 'the list marks the current period with its icon');
  await shoot(artefacts, page.locator('body'), 'current-period-set');

  await list.locator('.ctl.list').focus();
  await page.keyboard.type('5');
  await page.waitForFunction(() => document.querySelector('#desktop .window.top tr.selected')?.innerText.includes('0005'),
    null, { timeout: HOST_ANSWER_MS });
  check(true, 'typing a period number on the list moves the highlight to that period');

  const before = await list.boundingBox();
  const bar = list.locator('.titlebar');
  const grip = await bar.boundingBox();
  await page.mouse.move(grip.x + 60, grip.y + 8);
  await page.mouse.down();
  await page.mouse.move(grip.x + 180, grip.y + 48, { steps: 4 });
  await page.mouse.up();
  const after = await list.boundingBox();
  check(Math.round(after.x - before.x) === 120 && Math.round(after.y - before.y) === 40,
    'the window moves with its title bar');
  await closeWindow(page, list);
}

// Drags the grip of the statement designer (the plain one: the demo company has no departments)
// down: the window and its list grow by as much, and nothing in it overlaps; dragged far up, it
// goes back to its designed height and no further.
async function statementDesigner(page) {
  await page.click('#menu button[data-procedure="BROWSEGLGROUP"]');
  const win = await waitForTopWindow(page, /Financial Statement Line Items/);
  const list = win.locator('.ctl.list[data-equate="?Browse:1"]');
  await list.waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  const designed = await list.boundingBox();
  const drag = async (dy) => {
    const grip = await win.locator('.grip').boundingBox();
    await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
    await page.mouse.down();
    await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2 + dy, { steps: 5 });
    await page.mouse.up();
  };
  const listHeight = () => page.evaluate(() => document.querySelector(
    '#desktop .window.top .ctl.list[data-equate="?Browse:1"]').getBoundingClientRect().height);
  check(await win.locator('.grip').isVisible(), 'the statement designer shows a grip at its lower right corner');
  await drag(120);
  await page.waitForFunction((h) => document.querySelector('#desktop .window.top .ctl.list[data-equate="?Browse:1"]')
    .getBoundingClientRect().height > h + 60, designed.height, { timeout: HOST_ANSWER_MS });
  await settle(page);
  const grown = await listHeight();
  check(Math.abs(grown - designed.height - 120) < 4, `dragging the grip 120 pixels down makes the list as much taller (${
    Math.round(designed.height)} -> ${Math.round(grown)})`);
  await checkWindowSound(page, win, 'the resized designer is sound');
  await shoot(artefacts, win, 'statement-designer-resized');
  await drag(-400);
  await page.waitForFunction((h) => Math.abs(document.querySelector(
    '#desktop .window.top .ctl.list[data-equate="?Browse:1"]').getBoundingClientRect().height - h) < 1, designed.height,
  { timeout: HOST_ANSWER_MS });
  check(true, 'dragged far up, the designer goes back to its designed height and no further');
  await movedByKeys(page, list);
  await closeWindow(page, win);
}

// The demo company's line items in their order on the statement.
const lineItemOrder = () => execFileSync('sqlite3', [path.join(home, 'companies', 'DEMO', 'company.sqlite'),
  'SELECT GROUPID FROM GLGROUP ORDER BY SortID']).toString().trim().split('\n');

// Ctrl+PageDown on the designer's list moves the highlighted item to the bottom of the statement, and
// Ctrl+PageUp back to the top: the items' records are in the new order, and the list shows it.
async function movedByKeys(page, list) {
  const shown = () => list.locator('tbody tr').evaluateAll((rows) => rows.map((r) => r.innerText));
  const selected = () => list.evaluate((el) => Number(el.dataset.selected));
  const before = await shown();
  const stored = lineItemOrder();
  check(before.length >= 2, `the designer lists ${before.length} items`);
  await list.locator('tbody tr').first().click();
  await page.waitForFunction(() => document.querySelector('#desktop .window.top .ctl.list[data-equate="?Browse:1"]')
    ?.dataset.selected === '1', null, { timeout: HOST_ANSWER_MS });
  await list.press('Control+PageDown');
  await checkSoon(async () => {
    const now = await shown();
    return now.length === before.length && now[now.length - 1] === before[0] && now[0] === before[1] &&
      await selected() === now.length;
  }, 'Ctrl+PageDown on the list moves the highlighted item to the bottom');
  await settle(page);
  const moved = lineItemOrder();
  check(JSON.stringify(moved) === JSON.stringify([...stored.slice(1), stored[0]]),
    `the first item's record comes last on the statement (${stored.join(',')} -> ${moved.join(',')})`);
  await list.press('Control+PageUp');
  await checkSoon(async () => JSON.stringify(await shown()) === JSON.stringify(before) && await selected() === 1,
    'Ctrl+PageUp moves it back to the top');
  await settle(page);
  check(JSON.stringify(lineItemOrder()) === JSON.stringify(stored), 'and its record first again');
}

// Opens the beginning balances with the system password that init printed and changes the first
// account's balance.
async function beginningBalances(page, systemPassword) {
  await page.click('#menu button[data-procedure="UPDATEBEGINNINGBALANCES"]');
  const win = await waitForTopWindow(page, /./);
  const list = win.locator('.ctl.list');
  await list.locator('tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  // Greyed until the system password is given, the list takes no click: nothing happens, and the
  // page names no control.
  check(await list.evaluate((el) => el.classList.contains('disabled')), 'the balances are greyed before the system password');
  const told = await noticeAfterClick(page, () => list.locator('tbody tr').first().click());
  check(told === '', `a click on the greyed balances shows no notice ("${told}")`);
  await typeInto(win, /ENTEREDPASSWORD/i, 'not the password');
  await dialogBox(page).waitFor({ timeout: PASSWORD_CHECK_MS });
  check(/Invalid Password/.test(await messageText(page)), 'a wrong system password is refused');
  await answerMessages(page, artefacts, 'wrong-system-password');
  await page.waitForFunction(() => /ENTEREDPASSWORD/i.test(document.activeElement?.dataset.equate || ''), null,
    { timeout: HOST_ANSWER_MS });
  await settle(page);
  await page.keyboard.type(systemPassword);
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => !document.querySelector('#desktop .window.top .ctl.list').classList.contains('disabled'),
    null, { timeout: PASSWORD_CHECK_MS });
  check(true, 'the system password printed by init opens the beginning balances');
  await list.locator('tbody tr').first().click();
  await pressButton(win, /^\?CHANGE$/);
  const amount = win.locator('input.ctl[data-equate="?EditInPlace"]');
  await amount.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await amount.fill('1234.56');
  await amount.press('Tab');
  await page.waitForFunction(() => document.querySelector('#desktop .window.top .ctl.list tbody tr')?.innerText
    .includes('1,234.56'), null, { timeout: HOST_ANSWER_MS });
  check(true, 'the balance entered shows in the list');
  await shoot(artefacts, win, 'beginning-balance-entered');
  await closeWindow(page, win);
}

// At the batch desk: a new batch, and in it a balanced journal entry of two lines.
async function journalEntry(page) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const deskId = await desk.getAttribute('data-window');
  await pressButton(desk, /^\?INSERT:3$/);
  const batchForm = await waitForNewTopWindow(page, deskId, /Adding a GL Batch/);
  await typeWithTheClipboard(page, artefacts, batchForm, '?GLB:DESCRIPTION');
  await settle(page);
  await pressButton(batchForm, /^\?OK$/);
  await waitUntilOnTop(page, deskId);
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Browser Batch' }).first().click();
  await settle(page);

  await pressButton(desk, /^\?INSERT$/);
  const entry = await waitForNewTopWindow(page, deskId, /Adding a Group of Transactions/);
  const entryId = await entry.getAttribute('data-window');
  await typeInto(entry, /^\?GLTG:Description$/, 'Office rent for the month');
  await settle(page);
  await pressButton(entry, /^\?INSERT$/);
  await waitForNewTopWindow(page, entryId, /Adding a Transaction/);
  const first = await enterLine(page, artefacts, '61000000', '2500', 'journal-line-1');
  // A new batch has Repetitive Insert on: the next line's form opens at once.
  await waitForNewTopWindow(page, first, /Adding a Transaction/);
  const second = await enterLine(page, artefacts, '10100000', '', 'journal-line-2');
  const third = await waitForNewTopWindow(page, second, /Adding a Transaction/);
  await pressButton(third, /^\?CANCEL$/);
  await waitUntilOnTop(page, entryId);
  await shoot(artefacts, entry, 'journal-entry');
  await checkWindowSound(page, entry, 'the entry form with its lines shows every column');
  await checkSoon(async () => (await entry.locator('.ctl[data-equate="?GLTG:DEBITS"]').innerText()).includes('2,500.00'),
    'the entry form totals its two lines');
  await pressButton(entry, /^\?OK$/);
  await settle(page);
  // The entry is dated today, which the current period (chosen by an earlier scenario) may not
  // hold: the user proceeds all the same.
  if (await dialogBox(page).isVisible() && /does not fall within/.test(await messageText(page))) {
    await shoot(artefacts, dialogBox(page), 'journal-entry-date-message');
    await dialogBox(page).locator('.buttons button', { hasText: 'Yes' }).first().click();
    await settle(page);
  }
  await answerMessages(page, artefacts, 'journal-entry-ok');
  // The form is primed for the next entry of the batch, which is cancelled.
  await page.waitForFunction(() => !/[1-9]/.test(document.querySelector('#desktop .window.top .ctl[data-equate="?GLTG:DEBITS"]')
    ?.innerText ?? '1'), null, { timeout: HOST_ANSWER_MS });
  if ((await topWindow(page).getAttribute('data-window')) !== deskId) await pressButton(topWindow(page), /^\?CANCEL$/);
  await waitUntilOnTop(page, deskId);
  const row = desk.locator('.ctl.list[data-equate="?LIST"] tbody tr', { hasText: 'Office rent for the month' });
  await row.first().waitFor({ timeout: HOST_ANSWER_MS });
  await checkSoon(async () => (await row.first().innerText()).includes('2,500.00'), 'the batch desk lists the journal entry with its totals');
  await row.first().click();
  await settle(page);
  await pressButton(desk, /^\?DELETE$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  const question = await messageText(page);
  check(/delete the hightlighted record\?/.test(question), `the delete question reads as it is written ("${question}")`);
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  await settle(page);
  await tagByClick(page, desk, true);
  await shoot(artefacts, desk, 'batch-desk');
  await tagByClick(page, desk, false);
  await closeWindow(page, desk);
}

// A click in the tag column of the test's batch row tags it, and a second click untags it.
async function tagByClick(page, desk, tagged) {
  const tagCell = desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Browser Batch' }).first()
    .locator('td').first();
  await tagCell.click();
  await page.waitForFunction((want) => {
    const tr = [...document.querySelectorAll('#desktop .window.top .ctl.list[data-equate="?BROWSE:1"] tbody tr')]
      .find((r) => r.innerText.includes('Browser Batch'));
    return tr && (tr.cells[0].title || tr.cells[0].innerText).includes('*') === want;
  }, tagged, { timeout: HOST_ANSWER_MS });
  log(`a click in the tag column ${tagged ? 'tags' : 'untags'} the batch`);
}

// Runs a scenario when the procedure it starts from is on the menu.
async function ifOffered(offered, procedure, scenario) {
  if (offered.includes(procedure)) return scenario();
  log(`skipped: ${procedure} is not registered in this build`);
}

// The crawl runs as two parts side by side: the menu's procedures before this one, and this one with
// those after it, which take about as long.
const CRAWL_SECOND_FROM = 'BROWSEFIXEDASSETS';

// Every window the menu's procedures reach, each checked where it shows.
async function windowCrawl(page, procedures) {
  const crawl = new WindowCrawl(page, artefacts);
  const started = Date.now();
  await crawl.everyMenuProcedure(procedures);
  log(`looked at ${crawl.windows} windows in ${Math.round((Date.now() - started) / 1000)} s`);
  check(crawl.problems.length === 0, `every window fits the screen, nothing overlaps or sticks out, no caption is cut${
    crawl.problems.length ? `:\n  ${crawl.problems.join('\n  ')}` : ''}`);
}

function crawlSplit(offered) {
  const at = offered.indexOf(CRAWL_SECOND_FROM);
  return at < 0 ? offered.length : at;
}

// The day's work at the desk, in the order a bookkeeper does it: each step finds what the ones
// before it made (the current period that dates the journal entry, the batch the export and the
// imports use, the export file brought back in from this computer).
async function daysWork({ page, context, offered, systemPassword }) {
  await useTheClipboard(page, context);
  await menuClicksAsWindowsClose(page, artefacts, offered);
  await ifOffered(offered, 'BROWSEGLMASTER', () => chartOfAccounts(page));
  await ifOffered(offered, 'BROWSEGLFISCAL', () => fiscalPeriods(page));
  await ifOffered(offered, 'BROWSEGLGROUP', () => statementDesigner(page));
  await ifOffered(offered, 'UPDATEBEGINNINGBALANCES', () => beginningBalances(page, systemPassword));
  await ifOffered(offered, 'BROWSEGLBATCH', () => journalEntry(page));
  await ifOffered(offered, 'BROWSEGLBATCH', () => focusFollowsTheWindowInFront(page, artefacts));
  await ifOffered(offered, 'BROWSEGLBATCH', () => pasteMovesTheHighlightedEntry(page, artefacts));
  await ifOffered(offered, 'BROWSEGLBATCH', async () => (await import('./importexport_windows.mjs')).batchExportAndImport(page, artefacts, home));
  await ifOffered(offered, 'BROWSEGLBATCH', async () => (await import('./importexport_files.mjs')).batchExportFiles(page, context, artefacts, home));
  await filesFromThisComputer(page, artefacts, scratch, offered, home);
  await (await import('./empty_files.mjs')).emptyFilesFromThisComputer(page, artefacts, offered);
  await theNextUser(page, artefacts, {   // last: the bookkeeper is signed in now
    signOut, addCompanies: () => execFileSync(qrvhost, ['--home', home, 'demo-group']), lastUser: 'ADM', user: 'ACC', password: PASSWORD,
  });
}

// The windows reached from inside others, the reports' files and the other subsystems' windows, each
// scenario starting from the demo company as init made it, in two halves that take about as long.
async function subsystemWindowsFirst({ page, context, offered }) {
  await deepWindows(page, artefacts, offered);
  await ifOffered(offered, 'BROWSEGLDETAILLIMITS', () => reportFiles(page, context, artefacts, home));
  await assetsAndLoansWindows(page, artefacts, offered);
  await balancesWindows(page, artefacts, offered);
  await designerWindow(page, artefacts, offered);
  await ifOffered(offered, 'BROWSEGLREC', () => bankReconciliation(page, artefacts));
  await ifOffered(offered, 'BROWSEGLREC', async () => (await import('./bankrec_statement_file.mjs')).statementFileRefusals(page, artefacts, home));
  await ifOffered(offered, 'BROWSEGLREC', () => columnGroups(page, artefacts));
  await ifOffered(offered, 'BROWSEGLMASTER', () => accountBalanceGroups(page, artefacts));
  await ifOffered(offered, 'BROWSEGLMASTER', () => accountWizardTabs(page, artefacts));
  await ifOffered(offered, 'BROWSEGLMASTER', () => unplacedAccountQuestion(page, artefacts));
  await ifOffered(offered, 'BROWSEGLLOAN', () => controlLooks(page, artefacts, offered));
  await ifOffered(offered, 'BROWSEGLMASTER', () => unheadedPickList(page, artefacts));
  await ifOffered(offered, 'BROWSEGLBATCH', () => batchFormIntervals(page, artefacts));
  await ifOffered(offered, 'BROWSEGLLOAN', () => demoLoanBilling(page, artefacts));
}

async function subsystemWindowsSecond({ page, context, offered }) {
  await useTheClipboard(page, context);
  await ifOffered(offered, 'BROWSEGLFINANCIALLIMITS', async () => (await import('./statements_windows.mjs')).statementWindows(page, artefacts));
  await ifOffered(offered, 'BROWSEMCGLFINANCIALLIMITS', async () => (await import('./multicompany_windows.mjs')).multiCompanyWindows(page, artefacts));
  await ifOffered(offered, 'DESIGNMULTICOMPANYFINANCIALS', async () => (await import('./multicompany_designer.mjs')).multiCompanyDesigner(page, artefacts));
  await ifOffered(offered, 'BROWSEGLPROJECTIONS', async () => (await import('./projections_windows.mjs')).projectionWindows(page, artefacts, home));
  await (await import('./column_widths.mjs')).columnWidths(page, artefacts, home, offered);
  await ifOffered(offered, 'UPDATEGLLOANPR', async () => (await import('./attachment_pictures.mjs')).attachmentPictures(page, artefacts));
  // Last, as it posts to the demo company.
  await ifOffered(offered, 'BROWSEGLREC', async () => (await import('./marking_list.mjs')).markingList(page, artefacts,
    { qrvhost, home, password: PASSWORD }));
}

// Each part runs as a ctest entry of its own, beside the others.
function partNamed(name) {
  const parts = {
    'crawl-first': ({ page, offered }) => windowCrawl(page, offered.slice(0, crawlSplit(offered))),
    'crawl-second': ({ page, offered }) => windowCrawl(page, offered.slice(crawlSplit(offered))),
    desk: daysWork,
    'windows-first': subsystemWindowsFirst,
    'windows-second': subsystemWindowsSecond,
  };
  return Object.hasOwn(parts, name) ? parts[name] : null;
}

// A new installation served on a free port, its requests from elsewhere refused, and the user signed
// in (after a wrong password) in a browser of its own.
async function signedIn() {
  const created = execFileSync(qrvhost, ['--home', home, '--password', PASSWORD, 'init']).toString();
  process.stdout.write(created);
  const systemPassword = /System password[^:]*: (\S+)/.exec(created)?.[1];
  check(!!systemPassword, 'init prints the system password');
  const port = await freePort();
  host = await startHost(qrvhost, home, port);
  const url = `http://127.0.0.1:${port}/`;

  // Requests from elsewhere are refused.
  check(await rawRequest(port, 'GET', '/', { Host: `evil.example:${port}` }) === 403, 'a foreign Host is refused');
  check(await rawRequest(port, 'POST', '/api/signin', { Host: `127.0.0.1:${port}`, Origin: 'http://evil.example',
    'Content-Type': 'application/json' }, '{}') === 403, 'a foreign Origin is refused');
  check(await rawRequest(port, 'GET', '/../CMakeLists.txt', { Host: `127.0.0.1:${port}` }) >= 400,
    'no file outside the client is served');
  check(await rawRequest(port, 'GET', '/api/state', { Host: `127.0.0.1:${port}` }) === 401, 'the state needs a sign-in');

  ({ context, page } = await openBrowser(chromium, path.join(scratch, 'profile'), path.join(artefacts, 'exchanges.log')));
  await page.goto(url);

  await page.fill('#signin-user', 'ADM');
  await page.fill('#signin-password', 'wrong password');
  await page.click('#signin-button');
  await page.waitForFunction(() => document.querySelector('#signin-refusal').textContent !== '', null,
    { timeout: PASSWORD_CHECK_MS });
  check(await page.isVisible('#signin'), 'a wrong password is refused');
  await page.fill('#signin-user', 'ADM');
  await page.fill('#signin-password', PASSWORD);
  await page.click('#signin-button');
  await page.waitForSelector('#app:not([hidden])', { timeout: PASSWORD_CHECK_MS });
  await page.waitForSelector('#menu button', { timeout: HOST_ANSWER_MS });
  await shoot(artefacts, page.locator('body'), 'main-menu');
  const offered = await page.$$eval('#menu button', (bs) => bs.map((b) => b.dataset.procedure));
  log(`menu: ${offered.join(', ') || '(empty)'}`);

  const cookies = await context.cookies();
  const session = cookies.find((c) => c.name === 'qrvsession');
  check(session && session.httpOnly && session.sameSite === 'Strict', 'the session cookie is HttpOnly and SameSite=Strict');
  return { page, context, offered, systemPassword };
}

// Each scenario closes what it opened, so the user signs out at the end (the host refuses a
// sign-out while a window is open); the sign-in page then shows no refusal, whatever the page was
// waiting on when the session ended.
async function signOut() {
  await settle(page);
  const open = await page.$$eval('#desktop .window', (ws) => ws.map((w) => w.dataset.title));
  check(open.length === 0, `every window the scenarios opened is closed${open.length ? ` (open: ${open.join(', ')})` : ''}`);
  await page.click('#signout');
  await page.waitForSelector('#signin:not([hidden])', { timeout: HOST_ANSWER_MS });
  // The page's last wait on the host ends with the session; what it is answered is no refusal.
  await page.waitForFunction(() => (document.body.dataset.polling || '0') === '0', null, { timeout: HOST_ANSWER_MS });
  const refusal = await page.locator('#signin-refusal').textContent();
  check(refusal === '', `after signing out the sign-in page shows no refusal ("${refusal}")`);
  log('signed out');
}

async function main() {
  await scenarios(await signedIn());
  await signOut();
}

let failed = false;
try {
  await main();
  log(`browser test, ${part}: passed`);
} catch (e) {
  failed = true;
  console.error(e.stack || String(e));
  await keepFailure(page, artefacts);
} finally {
  if (context) await context.close().catch(() => {});
  if (!(await stopHost(host))) failed = true;
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
