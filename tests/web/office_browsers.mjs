// Two people at once, each in a browser of their own: ADM enters a journal entry while ACC tags and
// posts another batch; the batch ADM is entering in is refused to ACC with the desk's "Batch In
// Use" message; both are in the logged-in users, each in a worker process of their own; ADM's
// browser, closed without signing out, blocks nobody once its session has ended (idle time set
// short); ACC's worker, killed, leaves the company whole and ACC signs in again; and a take-over
// from a third browser is told to the browser that held the session.
//
//     node tests/web/office_browsers.mjs QRVHOST ARTEFACT_FOLDER
//
// Skips as the browser test does (host_harness.mjs).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  HOST_ANSWER_MS, PASSWORD_CHECK_MS, answerMessages, check, checkSoon, dialogBox, enterLine, log, messageText, pressButton, settle, shoot, typeInto,
  waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';
import { browserOrSkip, freePort, openBrowser, startHost, stopHost } from './host_harness.mjs';
import { keepFailure } from './page_record.mjs';

const PASSWORD = 'Office-Test-1';
// Long enough that a browser in use (waiting while the other user's sign-in is checked on a loaded
// machine) keeps its session, short enough to wait for the closed browser's session to end.
const IDLE_MINUTES = '2';

const [qrvhost, artefacts = path.resolve('web-artefacts')] = process.argv.slice(2);
const chromium = browserOrSkip(qrvhost);

fs.mkdirSync(artefacts, { recursive: true });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'qrvoffice-'));
const home = path.join(scratch, 'home');
const companyDb = path.join(home, 'companies', 'DEMO', 'company.sqlite');
const controlDb = path.join(home, 'control', 'control.sqlite');
let host = null;
const browsers = [];

// ACC's batch to post, with one balanced entry, made before anyone signs in.
const SEED = `start BROWSEGLBATCH
press ?INSERT:3
type ?GLB:DESCRIPTION Posting Batch
press ?OK
pick ?BROWSE:1 1
press ?INSERT
type ?GLTG:Description Equipment rent
press ?INSERT
type ?GLTB:AccountNumber 61000000
type ?DEBITAMOUNT 1200
press ?OK
type ?GLTB:AccountNumber 10100000
press ?FINISH
press ?OK
press ?CANCEL
press ?OK
press ?CANCEL
press ?CLOSE
`;

function sql(database, query) {
  return execFileSync('sqlite3', [database, query]).toString().trim();
}

// The signed-in users and the worker each runs in.
function signedIn() {
  const rows = sql(controlDb, 'SELECT UserID, Process FROM NETUSER ORDER BY UserID');
  return rows ? rows.split('\n').map((r) => {
    const [user, process] = r.split('|');
    return { user, pid: Number(/:(\d+):/.exec(process)?.[1] || 0) };
  }) : [];
}

const workerOf = (user) => signedIn().find((r) => r.user === user)?.pid || 0;

function running(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// Waits for a worker's end (a process that is not this one's child: its id stops answering).
async function workerEnded(pid, limitMs) {
  const started = Date.now();
  while (running(pid)) {
    if (Date.now() - started > limitMs) return false;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return true;
}

function companyWhole() {
  const integrity = sql(companyDb, 'PRAGMA integrity_check');
  const breaches = sql(companyDb, `SELECT count(*) FROM GLBAL b WHERE b.Balance <> (SELECT
    coalesce(sum(CASE t.CreditDebit WHEN 'D' THEN t.Amount ELSE -t.Amount END), 0) FROM GLTRANS t
    WHERE t.AccountNumber = b.AccountNumber AND t.FiscalPeriod = b.FiscalPeriod)`);
  return integrity === 'ok' && breaches === '0';
}

// Signs in to the demo company; the installation has the demo group's three companies, so the
// first sign-in of a page is offered them to choose from.
async function signIn(page, user) {
  await page.fill('#signin-user', user);
  await page.fill('#signin-password', PASSWORD);
  await page.click('#signin-button');
  const list = page.locator('#signin-company-list');
  await page.waitForSelector('#app:not([hidden]), #signin-company-list:not([hidden])', { timeout: PASSWORD_CHECK_MS });
  if (await list.isVisible()) {
    const offered = await list.locator('option').evaluateAll((options) => options.map((o) => o.value));
    check(offered.join(',') === 'DEMO,EQUIP,PROP', `the sign-in offers the three companies (${offered.join(', ')})`);
    await list.selectOption('DEMO');
    await page.click('#signin-button');
  }
  await page.waitForSelector('#app:not([hidden])', { timeout: PASSWORD_CHECK_MS });
  await page.waitForSelector('#menu button', { timeout: HOST_ANSWER_MS });
}

async function openDesk(page) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  return waitForTopWindow(page, /General Ledger Transactions/);
}

const batchRow = (desk, batch) => desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: batch }).first();

// On the desk: the batch picked and Insert pressed for a new entry in it.
async function insertEntryIn(page, desk, batch) {
  await batchRow(desk, batch).click();
  await settle(page);
  await pressButton(desk, /^\?INSERT$/);
}

async function main() {
  execFileSync(qrvhost, ['--home', home, '--password', PASSWORD, 'init']);
  execFileSync(qrvhost, ['--home', home, 'demo-group']);
  fs.appendFileSync(path.join(home, 'settings', 'Quorvel.ini'), `\n[Web]\nSessionIdleMinutes=${IDLE_MINUTES}\n`);
  const script = path.join(scratch, 'seed.txt');
  fs.writeFileSync(script, SEED);
  execFileSync(qrvhost, ['--home', home, '--user', 'ACC', '--company', 'DEMO', 'script', script], { env: { ...process.env, QRVGL_PASSWORD: PASSWORD } });
  const port = await freePort();
  host = await startHost(qrvhost, home, port);
  const url = `http://127.0.0.1:${port}/`;

  const adm = await openBrowser(chromium, path.join(scratch, 'adm'), path.join(artefacts, 'exchanges-adm.log'));
  const acc = await openBrowser(chromium, path.join(scratch, 'acc'), path.join(artefacts, 'exchanges-acc.log'));
  browsers.push(adm, acc);
  const a = adm.page;
  const b = acc.page;
  await a.goto(url);
  await b.goto(url);
  await signIn(a, 'ADM');
  await signIn(b, 'ACC');
  const users = signedIn();
  check(users.length === 2 && users[0].user === 'ACC' && users[1].user === 'ADM' && users[0].pid !== users[1].pid &&
    users.every((u) => running(u.pid)), 'both users are signed in, each in a worker of their own');

  // ADM starts an entry in a batch of their own.
  const admDesk = await openDesk(a);
  const admDeskId = await admDesk.getAttribute('data-window');
  await pressButton(admDesk, /^\?INSERT:3$/);
  const batchForm = await waitForNewTopWindow(a, admDeskId, /Adding a GL Batch/);
  await typeInto(batchForm, /^\?GLB:DESCRIPTION$/, 'Entering Batch');
  await settle(a);
  await pressButton(batchForm, /^\?OK$/);
  await waitUntilOnTop(a, admDeskId);
  await batchRow(admDesk, 'Entering Batch').waitFor({ timeout: HOST_ANSWER_MS });
  await insertEntryIn(a, admDesk, 'Entering Batch');
  const entry = await waitForNewTopWindow(a, admDeskId, /Adding a Group of Transactions/);
  const entryId = await entry.getAttribute('data-window');
  await typeInto(entry, /^\?GLTG:Description$/, 'Office supplies');
  await settle(a);
  await pressButton(entry, /^\?INSERT$/);
  await waitForNewTopWindow(a, entryId, /Adding a Transaction/);
  await enterLine(a, artefacts, '61000000', '300', 'office-line-1');
  await checkSoon(async () => sql(companyDb, "SELECT InUseBy FROM GLBATCH WHERE Description = 'Entering Batch'") === 'ADM',
    'the batch ADM enters in is marked in use by ADM');

  // Meanwhile ACC is refused that batch, in the desk's words, and tags and posts their own.
  const accDesk = await openDesk(b);
  const accDeskId = await accDesk.getAttribute('data-window');
  await insertEntryIn(b, accDesk, 'Entering Batch');
  await dialogBox(b).waitFor({ timeout: HOST_ANSWER_MS });
  const refusal = await messageText(b);
  await shoot(artefacts, dialogBox(b), 'office-batch-in-use');
  check(/flagged as being in use by user ADM\./.test(refusal), `ACC is told the batch is in use by ADM ("${refusal}")`);
  await dialogBox(b).locator('.buttons button', { hasText: 'Cancel' }).first().click();
  await waitUntilOnTop(b, accDeskId);
  await batchRow(accDesk, 'Posting Batch').click();
  await settle(b);
  await pressButton(accDesk, /^\?POST$/);
  await dialogBox(b).waitFor({ timeout: HOST_ANSWER_MS });
  const posted = await messageText(b);
  check(/^Posted 1 batch: 1 entry, 2 lines\./.test(posted), `the posting says what it posted ("${posted}")`);
  await answerMessages(b, artefacts, 'office-posting');
  await checkSoon(async () => sql(companyDb, 'SELECT count(*) FROM GLTRANS') === '2', 'ACC\'s batch is posted');

  // ADM finishes the entry and saves it, the posting notwithstanding.
  const balancing = await enterLine(a, artefacts, '10100000', '', 'office-line-2');
  const third = await waitForNewTopWindow(a, balancing, /Adding a Transaction/);
  await pressButton(third, /^\?CANCEL$/);
  await waitUntilOnTop(a, entryId);
  await pressButton(entry, /^\?OK$/);
  await settle(a);
  if (await dialogBox(a).isVisible() && /does not fall within/.test(await messageText(a)))
    await dialogBox(a).locator('.buttons button', { hasText: 'Yes' }).first().click();
  await answerMessages(a, artefacts, 'office-entry-ok');
  await checkSoon(async () => sql(companyDb, "SELECT count(*) FROM GLTRANSGROUP WHERE Description = 'Office supplies'") === '1',
    'ADM\'s entry is saved while ACC posted');
  check(companyWhole(), 'the company is whole after the posting');

  // ADM's browser is closed in the middle of the next entry, without signing out. ACC closes the
  // desk and signs out; once ADM's session has ended, the batch is ACC's to enter in.
  await waitForNewTopWindow(a, admDeskId, /Adding a Group of Transactions/);
  const admWorker = workerOf('ADM');
  await adm.context.close();
  browsers.splice(0, 1);
  await pressButton(accDesk, /^\?CLOSE$/);
  await b.waitForFunction(() => document.querySelectorAll('#desktop .window').length === 0, null, { timeout: HOST_ANSWER_MS });
  await b.click('#signout');
  await b.waitForSelector('#signin:not([hidden])', { timeout: HOST_ANSWER_MS });
  await b.waitForFunction(() => (document.body.dataset.polling || '0') === '0', null, { timeout: HOST_ANSWER_MS });
  const signInRefusal = await b.locator('#signin-refusal').textContent();
  check(signInRefusal === '', `after ACC signed out the sign-in page shows no refusal ("${signInRefusal}")`);
  check(await workerEnded(admWorker, (Number(IDLE_MINUTES) + 2) * 60000), 'the session of the closed browser ends by itself');
  check(sql(companyDb, "SELECT InUseBy FROM GLBATCH WHERE Description = 'Entering Batch'") === '',
    'its batch is no longer in use');
  await signIn(b, 'ACC');
  const desk = await openDesk(b);
  await insertEntryIn(b, desk, 'Entering Batch');
  await waitForNewTopWindow(b, await desk.getAttribute('data-window'), /Adding a Group of Transactions/);
  check(!(await dialogBox(b).isVisible()), 'ACC enters in the batch without being told it is in use');

  // ACC's worker is killed: the browser asks ACC to sign in, the company is whole, ACC signs in again.
  const accWorker = workerOf('ACC');
  process.kill(accWorker, 'SIGKILL');
  check(await workerEnded(accWorker, 60000), 'the killed worker has ended');
  await b.waitForSelector('#signin:not([hidden])', { timeout: HOST_ANSWER_MS });
  check(companyWhole(), 'the company is whole after the kill');
  await signIn(b, 'ACC');
  check(workerOf('ACC') !== accWorker, 'ACC signs in again, in a new worker');

  // ACC signs in from another browser and takes the session over: the first browser is told at once.
  const other = await openBrowser(chromium, path.join(scratch, 'acc-other'), path.join(artefacts, 'exchanges-acc-other.log'));
  browsers.push(other);
  await other.page.goto(url);
  await other.page.fill('#signin-user', 'ACC');
  await other.page.fill('#signin-password', PASSWORD);
  await other.page.click('#signin-button');
  await other.page.waitForSelector('#signin-takeover:not([hidden])', { timeout: PASSWORD_CHECK_MS });
  await other.page.click('#signin-takeover');
  await other.page.waitForSelector('#app:not([hidden])', { timeout: PASSWORD_CHECK_MS });
  await b.waitForSelector('#signin:not([hidden])', { timeout: HOST_ANSWER_MS });
  const told = await b.locator('#signin-refusal').innerText();
  await shoot(artefacts, b.locator('#signin'), 'office-taken-over');
  check(/taken over in another browser/.test(told), `the browser whose session was taken over says so ("${told}")`);
}

let failed = false;
try {
  await main();
  log('office browser test passed');
} catch (e) {
  failed = true;
  console.error(e.stack || String(e));
  for (const [i, { page }] of browsers.entries()) await keepFailure(page, artefacts, `failure-browser-${i + 1}`);
} finally {
  for (const { context } of browsers) await context.close().catch(() => {});
  if (!(await stopHost(host))) failed = true;
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
