// What the browser tests do on the page as a user would, and how they wait for the host to answer.
import path from 'node:path';

import { windowProblems } from './window_checks.mjs';

const started = Date.now();
// Seconds since the test began, as its log lines and records are stamped.
export const elapsed = () => `${((Date.now() - started) / 1000).toFixed(1)}s`;

export function log(line) {
  console.log(`[${elapsed()}] ${line}`);
}

// How long the host may take to check a password: its hash is slow by design, and a loaded machine
// makes it slower still (a sign-in also starts the session).
export const PASSWORD_CHECK_MS = 120000;

// How long the host may take to answer before a wait calls it stuck. Each wait is for the answer
// itself (the host's state says when it has one), so this bounds only a host that never answers:
// a sanitizer build on a machine loaded several times over its cores takes seconds for what
// takes milliseconds alone.
export const HOST_ANSWER_MS = 120000;

export function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  log(`ok: ${what}`);
}

// Asks `probe` again until it gives something (an error counts as nothing), as the page shows the
// host's answer once it is drawn; null when it has given nothing for `limitMs`.
async function soon(probe, limitMs = HOST_ANSWER_MS) {
  const started = Date.now();
  for (;;) {
    const found = await Promise.resolve().then(probe).catch(() => null);
    if (found) return found;
    if (Date.now() - started > limitMs) return null;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Checks a condition the page reaches once the host's answer is drawn: asks again until it holds,
// failing only when it has not held within the host's answer time.
export async function checkSoon(condition, what, limitMs = HOST_ANSWER_MS) {
  return check(!!(await soon(condition, limitMs)), what);
}

// Checks that the window fits the screen with nothing overlapping, sticking out or cut
// (window_checks.mjs), naming each problem when it does not.
export async function checkWindowSound(page, win, what) {
  const problems = await page.evaluate(windowProblems, await win.getAttribute('data-window'));
  check(problems.length === 0, `${what}${problems.length ? `:\n  ${problems.join('\n  ')}` : ''}`);
}

export const topWindow = (page) => page.locator('#desktop .window.top');
export const dialogBox = (page) => page.locator('#modal .dialog');

let shots = 0;
export async function shoot(artefacts, locator, name) {
  const file = path.join(artefacts, `${String(++shots).padStart(3, '0')}-${name.replace(/[^A-Za-z0-9]+/g, '-')}.png`);
  await locator.screenshot({ path: file });
  log(`screenshot: ${file}`);
}

// Waits until every act, answer and start the page made has been answered, the page has drawn the
// host's state since, and no procedure is at work (the host's state says so while a procedure
// handles an act or a window of it runs its timer): whatever the acts brought (a window, a message,
// a list's rows) shows then, however long the machine took.
export async function settle(page) {
  await page.waitForFunction(() => {
    const b = document.body.dataset;
    return (b.pending || '0') === '0' && Number(b.version) >= Number(b.taken || 0) && !b.busy;
  }, null, { timeout: HOST_ANSWER_MS, polling: 50 });
}

// Clicks as `click` does, once the host has answered what the click sent it and the page has
// settled: the notice the page shows then.
export async function noticeAfterClick(page, click) {
  const answered = () => page.evaluate(() => Number(document.body.dataset.acts || 0));
  const before = await answered();
  await click();
  await page.waitForFunction((n) => Number(document.body.dataset.acts || 0) > n, before, { timeout: HOST_ANSWER_MS });
  await settle(page);
  return page.locator('#notice').textContent();
}

// Whether the page comes to `condition` (run in the page with `arg`) within the host's answer time:
// for a check that says what the page shows instead when it does not.
export function comesTo(page, condition, arg) {
  return page.waitForFunction(condition, arg, { timeout: HOST_ANSWER_MS }).then(() => true, () => false);
}

export async function waitForTopWindow(page, titlePattern) {
  await page.waitForFunction((source) => {
    const w = document.querySelector('#desktop .window.top');
    return w && new RegExp(source, 'i').test(w.dataset.title || '');
  }, titlePattern.source, { timeout: HOST_ANSWER_MS });
  return topWindow(page);
}

// Waits until a window other than `previousId` is on top and its title matches.
export async function waitForNewTopWindow(page, previousId, titlePattern) {
  await page.waitForFunction(([id, source]) => {
    const w = document.querySelector('#desktop .window.top');
    return w && w.dataset.window !== id && new RegExp(source, 'i').test(w.dataset.title || '');
  }, [previousId, titlePattern.source], { timeout: HOST_ANSWER_MS });
  return topWindow(page);
}

export async function waitUntilOnTop(page, id) {
  await page.waitForFunction((w) => document.querySelector('#desktop .window.top')?.dataset.window === w, id,
    { timeout: HOST_ANSWER_MS });
}

// The window with this id, wherever it stands (topWindow is whichever window is in front).
export const windowWithId = (page, id) => page.locator(`#desktop .window[data-window="${id}"]`);

// The message that shows, as one line.
export async function messageText(page) {
  return (await dialogBox(page).locator('.body').innerText()).replace(/\s+/g, ' ').trim();
}

// Answers any message box that shows once the host has answered the page's acts, with its default
// button, keeping a screenshot of it.
export async function answerMessages(page, artefacts, name) {
  for (let i = 0; i < 5; ++i) {
    await settle(page);
    const dialog = dialogBox(page);
    if (!(await dialog.isVisible())) return;
    await shoot(artefacts, dialog, `${name}-message`);
    log(`message: ${await messageText(page)}`);
    await dialog.locator('.buttons button.default, .buttons button').first().click();
    await settle(page);
  }
}

// The first visible editable entry whose equate matches, once the window shows one.
export async function entryLike(window, equatePattern) {
  const entry = await soon(async () => {
    const entries = window.locator('input.ctl, textarea.ctl');
    const count = await entries.count();
    for (let i = 0; i < count; ++i) {
      const e = entries.nth(i);
      if (equatePattern.test((await e.getAttribute('data-equate')) || '') && (await e.isVisible()) && (await e.isEditable())) return e;
    }
    return null;
  });
  if (!entry) throw new Error(`no entry like ${equatePattern} in the window`);
  return entry;
}

// Types into the first entry whose equate matches, and moves on with Tab as a user does.
export async function typeInto(window, equatePattern, text) {
  const entry = await entryLike(window, equatePattern);
  await entry.click();
  await entry.fill(text);
  await entry.press('Tab');
  return entry;
}

// Presses the visible button whose equate matches ("?Insert", "?INSERT:2", ...), once the window shows it.
export async function pressButton(window, equatePattern) {
  const button = await soon(async () => {
    const buttons = window.locator('button.ctl');
    const count = await buttons.count();
    for (let i = 0; i < count; ++i) {
      const b = buttons.nth(i);
      if (equatePattern.test((await b.getAttribute('data-equate')) || '') && (await b.isVisible())) return b;
    }
    return null;
  });
  if (!button) throw new Error(`no button like ${equatePattern} in the window`);
  return button.click();
}

// The equate of the control that has the browser's focus.
export async function focusedEquate(page) {
  return page.evaluate(() => document.activeElement?.closest('[data-equate]')?.dataset.equate || '');
}

// A journal line through the line form on top: the account, then the debit or Finish, then OK. The
// saved line's form closes (Repetitive Insert then opens the next one); messages are answered.
export async function enterLine(page, artefacts, account, debit, name) {
  const line = topWindow(page);
  await typeInto(line, /^\?GLTB:AccountNumber$/, account);
  await settle(page);
  await answerMessages(page, artefacts, `${name}-account`);
  if (debit) await typeInto(line, /^\?DEBITAMOUNT$/, debit);
  else await pressButton(line, /^\?FINISH$/);
  await settle(page);
  await shoot(artefacts, line, name);
  const id = await line.getAttribute('data-window');
  await pressButton(line, /^\?OK$/);
  const deadline = Date.now() + HOST_ANSWER_MS;
  while (Date.now() < deadline) {
    await settle(page);
    if (await dialogBox(page).isVisible()) await answerMessages(page, artefacts, `${name}-ok`);
    else if (await page.locator(`#desktop .window[data-window="${id}"]`).count() === 0) return id;
  }
  throw new Error(`the line form stayed open (${await page.locator('#notice').textContent().catch(() => '')})`);
}
