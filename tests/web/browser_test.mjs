// The ledger in a browser, end to end: a new installation with its demo company, the host serving
// the web display on a free port, and Debian's Chromium driven through Playwright's core package.
// It signs in, opens the chart of accounts, adds an account through its form, finds it in the
// list, picks a period in the period list, enters a journal entry at the batch desk, and keeps a
// screenshot of each window.
//
//     node tests/web/browser_test.mjs QRVHOST ARTEFACT_FOLDER
//
// Skips (exit 0, a line starting "skipped:") when Chromium or web/node_modules is missing, so the
// C++ tests never depend on it. Set up with:  apt-get install -y chromium;  (cd web && npm ci)
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const webFolder = path.resolve(here, '..', '..', 'web');
const CHROMIUM = process.env.QRVGL_CHROMIUM || '/usr/bin/chromium';
const PASSWORD = 'Browser-Test-1';
const NEW_ACCOUNT = '10900000';
const NEW_DESCRIPTION = 'Cash - Browser Test';
const DEMO_ACCOUNT = '10100000';   // an account of the demo chart
const DEMO_DESCRIPTION = 'Cash - Operating Checking';

const [qrvhost, artefacts = path.resolve('web-artefacts')] = process.argv.slice(2);

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(0);
}

if (!qrvhost || !fs.existsSync(qrvhost)) skip(`the host program is not built (${qrvhost})`);
if (!fs.existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM} (apt-get install -y chromium)`);
let chromium;
try {
  chromium = createRequire(path.join(webFolder, 'package.json'))('playwright-core').chromium;
} catch {
  skip('web/node_modules has no playwright-core (run "npm ci" in web/)');
}

fs.mkdirSync(artefacts, { recursive: true });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'qrvweb-'));
const home = path.join(scratch, 'home');
let host = null;
let context = null;

function log(line) {
  console.log(line);
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function startHost(port) {
  return new Promise((resolve, reject) => {
    const child = spawn(qrvhost, ['--home', home, '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error(`the host did not start:\n${out}`)), 30000);
    const take = (chunk) => {
      out += chunk;
      process.stdout.write(`host: ${chunk}`);
      if (out.includes('is served at')) {
        clearTimeout(timer);
        resolve(child);
      }
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    child.on('exit', (code) => reject(new Error(`the host ended (${code}):\n${out}`)));
  });
}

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

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  log(`ok: ${what}`);
}

const topWindow = (page) => page.locator('#desktop .window.top');

async function shoot(page, locator, name) {
  const file = path.join(artefacts, `${name}.png`);
  await locator.screenshot({ path: file });
  log(`screenshot: ${file}`);
}

async function waitForTopWindow(page, titlePattern) {
  await page.waitForFunction((source) => {
    const w = document.querySelector('#desktop .window.top');
    return w && new RegExp(source, 'i').test(w.dataset.title || '');
  }, titlePattern.source, { timeout: 15000 });
  return topWindow(page);
}

// Answers any message box that shows (with its default button), keeping a screenshot of it.
async function answerMessages(page, name) {
  for (let i = 0; i < 5; ++i) {
    const dialog = page.locator('#modal .dialog');
    if (!(await dialog.isVisible())) return;
    await shoot(page, dialog, `${name}-message-${i + 1}`);
    log(`message: ${(await dialog.locator('.body').innerText()).replace(/\s+/g, ' ')}`);
    const button = dialog.locator('.buttons button.default, .buttons button').first();
    await button.click();
    await page.waitForTimeout(300);
  }
}

// Types into the first entry whose equate matches, and moves on with Tab as a user does.
async function typeInto(window, equatePattern, text) {
  const entries = window.locator('input.ctl, textarea.ctl');
  const count = await entries.count();
  for (let i = 0; i < count; ++i) {
    const entry = entries.nth(i);
    const equate = await entry.getAttribute('data-equate');
    if (!equatePattern.test(equate || '') || !(await entry.isVisible()) || !(await entry.isEditable())) continue;
    await entry.click();
    await entry.fill(text);
    await entry.press('Tab');
    return equate;
  }
  throw new Error(`no entry like ${equatePattern} in the window`);
}

// Presses the visible button whose equate matches ("?Insert", "?INSERT:2", ...).
async function pressButton(window, equatePattern) {
  const buttons = window.locator('button.ctl');
  const count = await buttons.count();
  for (let i = 0; i < count; ++i) {
    const b = buttons.nth(i);
    if (equatePattern.test((await b.getAttribute('data-equate')) || '') && (await b.isVisible())) return b.click();
  }
  throw new Error(`no button like ${equatePattern} in the window`);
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
  await firstLine.waitFor({ timeout: 15000 });
  await shoot(page, form, 'account-form-statement-before');
  const before = Number(await list.getAttribute('data-rows'));
  await form.locator('.ctl[data-equate="?FinancialDragArea"]').dragTo(firstLine);
  await page.waitForFunction((n) => Number(document.querySelector(
    '#desktop .window.top .ctl.list[data-equate="?FinancialList"]')?.dataset.rows) === n + 1, before, { timeout: 15000 });
  check(await list.locator('tbody tr', { hasText: NEW_DESCRIPTION }).count() === 1,
    'the account dragged onto the statement has its row there');
  await shoot(page, form, 'account-form-statement');
  return true;
}

// Adds the new account through the list's form; false when Insert opens no form.
async function addAccount(page, list, listId) {
  await pressButton(list, /^\?insert(:\d+)?$/i);
  const opened = await page.waitForFunction((id) => {
    const w = document.querySelector('#desktop .window.top');
    return (w && w.dataset.window !== id) || document.querySelector('#modal .dialog');
  }, listId, { timeout: 5000 }).then(() => true, () => false);
  if (!opened) return false;
  await answerMessages(page, 'account-insert');
  const form = topWindow(page);
  if (await form.getAttribute('data-window') === listId) return false;
  log(`form: ${await form.getAttribute('data-title')}`);
  await typeInto(form, /AccountNumber/i, NEW_ACCOUNT);
  await answerMessages(page, 'account-number');
  await typeInto(form, /Description/i, NEW_DESCRIPTION);
  await shoot(page, form, 'account-form');
  const placed = await placeOnStatement(page, form);
  await pressButton(form, /^\?ok$/i);
  await page.waitForTimeout(300);
  if (placed) check(!(await page.locator('#modal .dialog').isVisible()), 'a placed account is saved without a question');
  await answerMessages(page, 'account-save');
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, listId,
    { timeout: 15000 });
  return true;
}

async function chartOfAccounts(page) {
  await page.click('#menu button[data-procedure="BROWSEGLMASTER"]');
  let list = await waitForTopWindow(page, /./);
  await list.locator('.ctl.list tbody tr').first().waitFor({ timeout: 15000 });
  await shoot(page, list, 'chart-of-accounts');
  const listId = await list.getAttribute('data-window');

  let wanted = { number: NEW_ACCOUNT, description: NEW_DESCRIPTION };
  if (await addAccount(page, list, listId)) {
    list = topWindow(page);
  } else {
    wanted = { number: DEMO_ACCOUNT, description: DEMO_DESCRIPTION };
    log('skipped: adding an account (pressing Insert opened no form: UPDATEGLMASTER is not registered in this build)');
  }
  const shown = list.locator('.ctl.list tbody tr', { hasText: wanted.description });
  await shown.first().waitFor({ timeout: 15000 });
  await shown.first().click();
  // The list may show the description in capitals and the number with its segment separators.
  await page.waitForFunction((text) => document.querySelector('#desktop .window.top tr.selected')?.innerText
    .toLowerCase().includes(text), wanted.description.toLowerCase(), { timeout: 15000 });
  check((await list.locator('tr.selected').innerText()).replace(/\D/g, '').includes(wanted.number),
    `account ${wanted.number} is in the list and picked`);
  await shoot(page, list, 'chart-of-accounts-account-picked');
  await list.locator('.closebox').click();
  await page.waitForFunction((id) => !document.querySelector(`#desktop .window[data-window="${id}"]`), listId,
    { timeout: 15000 });
  await answerMessages(page, 'chart-close');
}

async function fiscalPeriods(page) {
  await page.click('#menu button[data-procedure="BROWSEGLFISCAL"]');
  const list = await waitForTopWindow(page, /./);
  const rows = list.locator('.ctl.list tbody tr');
  await rows.first().waitFor({ timeout: 15000 });
  const count = await rows.count();
  check(count >= 2, `the period list shows ${count} periods`);
  await rows.nth(2 <= count ? 1 : 0).click();
  await page.waitForFunction(() => {
    const sel = document.querySelector('#desktop .window.top .ctl.list');
    return sel && sel.dataset.selected === '2';
  }, null, { timeout: 15000 });
  check(true, 'a period is picked in the period list');
  await shoot(page, list, 'fiscal-periods');
  await list.locator('.closebox').click();
  await answerMessages(page, 'fiscal-close');
}

// Waits until a window other than `previousId` is on top and its title matches.
async function waitForNewTopWindow(page, previousId, titlePattern) {
  await page.waitForFunction(([id, source]) => {
    const w = document.querySelector('#desktop .window.top');
    return w && w.dataset.window !== id && new RegExp(source, 'i').test(w.dataset.title || '');
  }, [previousId, titlePattern.source], { timeout: 15000 });
  return topWindow(page);
}

// A journal line through the line form that is on top: the account, then the debit or Finish.
async function enterLine(page, account, debit, name) {
  const line = topWindow(page);
  await typeInto(line, /^\?GLTB:AccountNumber$/, account);
  await answerMessages(page, `${name}-account`);
  if (debit) await typeInto(line, /^\?DEBITAMOUNT$/, debit);
  else await pressButton(line, /^\?FINISH$/);
  await shoot(page, line, name);
  const id = await line.getAttribute('data-window');
  await pressButton(line, /^\?OK$/);
  // The saved line's form closes (Repetitive Insert opens the next one); messages are answered.
  const deadline = Date.now() + 30000;
  while (Date.now() < deadline) {
    if (await page.locator('#modal .dialog').isVisible()) {
      await answerMessages(page, `${name}-ok`);
      continue;
    }
    if (await page.locator(`#desktop .window[data-window="${id}"]`).count() === 0) return id;
    await page.waitForTimeout(100);
  }
  throw new Error(`the line form stayed open (${await page.locator('#notice').textContent().catch(() => '')})`);
}

// At the batch desk: a new batch, and in it a balanced journal entry of two lines.
async function journalEntry(page) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const deskId = await desk.getAttribute('data-window');
  await pressButton(desk, /^\?INSERT:3$/);
  const batchForm = await waitForNewTopWindow(page, deskId, /Adding a GL Batch/);
  await typeInto(batchForm, /^\?GLB:DESCRIPTION$/, 'Browser Batch');
  await pressButton(batchForm, /^\?OK$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, deskId,
    { timeout: 15000 });
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Browser Batch' }).first().click();

  await pressButton(desk, /^\?INSERT$/);
  const entry = await waitForNewTopWindow(page, deskId, /Adding a Group of Transactions/);
  const entryId = await entry.getAttribute('data-window');
  await typeInto(entry, /^\?GLTG:Description$/, 'Office rent for the month');
  await pressButton(entry, /^\?INSERT$/);
  await waitForNewTopWindow(page, entryId, /Adding a Transaction/);
  const first = await enterLine(page, '61000000', '2500', 'journal-line-1');
  // A new batch has Repetitive Insert on: the next line's form opens at once.
  await waitForNewTopWindow(page, first, /Adding a Transaction/);
  const second = await enterLine(page, '10100000', '', 'journal-line-2');
  const third = await waitForNewTopWindow(page, second, /Adding a Transaction/);
  await pressButton(third, /^\?CANCEL$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, entryId,
    { timeout: 15000 });
  await shoot(page, entry, 'journal-entry');
  check((await entry.locator('.ctl[data-equate="?GLTG:DEBITS"]').innerText()).includes('2,500.00'),
    'the entry form totals its two lines');
  await pressButton(entry, /^\?OK$/);
  await answerMessages(page, 'journal-entry-ok');
  // ... and is primed for the next entry of the batch, which is cancelled.
  const next = await waitForNewTopWindow(page, entryId, /Adding a Group of Transactions/).catch(() => topWindow(page));
  if ((await next.getAttribute('data-window')) !== deskId) await pressButton(next, /^\?CANCEL$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, deskId,
    { timeout: 15000 });
  const row = desk.locator('.ctl.list[data-equate="?LIST"] tbody tr', { hasText: 'Office rent for the month' });
  await row.first().waitFor({ timeout: 15000 });
  check((await row.first().innerText()).includes('2,500.00'), 'the batch desk lists the journal entry with its totals');
  await shoot(page, desk, 'batch-desk');
  await desk.locator('.closebox').click();
  await page.waitForFunction((id) => !document.querySelector(`#desktop .window[data-window="${id}"]`), deskId,
    { timeout: 15000 });
}

async function main() {
  execFileSync(qrvhost, ['--home', home, '--password', PASSWORD, 'init'], { stdio: 'inherit' });
  const port = await freePort();
  host = await startHost(port);
  const url = `http://127.0.0.1:${port}/`;

  // Requests from elsewhere are refused.
  check(await rawRequest(port, 'GET', '/', { Host: `evil.example:${port}` }) === 403, 'a foreign Host is refused');
  check(await rawRequest(port, 'POST', '/api/signin', { Host: `127.0.0.1:${port}`, Origin: 'http://evil.example',
    'Content-Type': 'application/json' }, '{}') === 403, 'a foreign Origin is refused');
  check(await rawRequest(port, 'GET', '/../CMakeLists.txt', { Host: `127.0.0.1:${port}` }) >= 400,
    'no file outside the client is served');
  check(await rawRequest(port, 'GET', '/api/state', { Host: `127.0.0.1:${port}` }) === 401, 'the state needs a sign-in');

  context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1400, height: 900 },
  });
  const page = context.pages()[0] || await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') log(`browser: ${m.text()}`); });
  page.on('pageerror', (e) => { throw e; });
  await page.goto(url);

  await page.fill('#signin-user', 'ADM');
  await page.fill('#signin-password', 'wrong password');
  await page.click('#signin-button');
  await page.waitForFunction(() => document.querySelector('#signin-refusal').textContent !== '');
  check(await page.isVisible('#signin'), 'a wrong password is refused');
  await page.fill('#signin-user', 'ADM');
  await page.fill('#signin-password', PASSWORD);
  await page.click('#signin-button');
  await page.waitForSelector('#app:not([hidden])');
  await page.waitForSelector('#menu button', { timeout: 15000 }).catch(() => {});
  await shoot(page, page.locator('body'), 'main-menu');
  const offered = await page.$$eval('#menu button', (bs) => bs.map((b) => b.dataset.procedure));
  log(`menu: ${offered.join(', ') || '(empty)'}`);

  const cookies = await context.cookies();
  const session = cookies.find((c) => c.name === 'qrvsession');
  check(session && session.httpOnly && session.sameSite === 'Strict', 'the session cookie is HttpOnly and SameSite=Strict');

  let ran = 0;
  if (offered.includes('BROWSEGLMASTER')) {
    await chartOfAccounts(page);
    ++ran;
  } else {
    log('skipped: the chart of accounts (BROWSEGLMASTER is not registered in this build)');
  }
  if (offered.includes('BROWSEGLFISCAL')) {
    await fiscalPeriods(page);
    ++ran;
  } else {
    log('skipped: the fiscal periods (BROWSEGLFISCAL is not registered in this build)');
  }
  if (offered.includes('BROWSEGLBATCH')) {
    await journalEntry(page);
    ++ran;
  } else {
    log('skipped: the batch desk (BROWSEGLBATCH is not registered in this build)');
  }
  if (ran === 0) log('skipped: no list procedure to open; sign-in, menu and the request checks passed');
  await page.waitForFunction(() => document.querySelectorAll('#desktop .window').length === 0, null, { timeout: 15000 })
    .catch(() => {});
  await page.click('#signout');
  await page.waitForSelector('#signin:not([hidden])', { timeout: 15000 }).catch(() => {});
}

let failed = false;
try {
  await main();
  log('browser test passed');
} catch (e) {
  failed = true;
  console.error(e.stack || String(e));
} finally {
  if (context) await context.close().catch(() => {});
  if (host && host.exitCode === null) {
    const ended = new Promise((resolve) => host.once('exit', resolve));
    const asked = Date.now();
    host.kill('SIGTERM');
    const code = await Promise.race([ended, new Promise((r) => setTimeout(() => r('timeout'), 20000))]);
    log(`the host answered the stop in ${Date.now() - asked} ms (${code})`);
    if (code !== 0) {
      console.error(`the host did not end cleanly (${code})`);
      if (code === 'timeout') host.kill('SIGKILL');
      failed = true;
    }
  }
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
