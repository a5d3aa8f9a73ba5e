// The reconciliation's marking list in the browser, on the demo's payroll account once a user's
// script has entered and posted three checks (tests/host/payroll_checks_example.txt: 2001 for
// 10.00, 2002 for 15.00, 2003 for 25.00): a click on the first row and a Shift-click on the third
// mark all three ("Marked Checks/Other" -50.00), and choosing "Amount" to search for shows the
// amount field in place of the text field, where 15 finds check 2002. The wizard is left with
// Cancel without saving the work.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import {
  HOST_ANSWER_MS, answerMessages, check, comesTo, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto, waitForTopWindow,
  waitUntilOnTop,
} from './page_acts.mjs';

const PAYROLL_CHECKS = new URL('../host/payroll_checks_example.txt', import.meta.url);

const control = (equate) => `#desktop .window.top .ctl[data-equate="${equate}"]`;

// Waits until the wizard's control shows the text.
async function shows(page, equate, text, what) {
  const seen = await comesTo(page, ([selector, want]) => document.querySelector(selector)?.innerText.trim() === want,
    [control(equate), text]);
  check(seen, `${what} (${equate} shows "${await page.locator(control(equate)).innerText().catch(() => '')}")`);
}

export async function markingList(page, artefacts, { qrvhost, home, password }) {
  const said = execFileSync(qrvhost,
    ['--home', home, '--user', 'ACC', '--company', 'DEMO', 'script', fileURLToPath(PAYROLL_CHECKS)],
    { env: { ...process.env, QRVGL_PASSWORD: password } }).toString();
  check(/Posted 1 batch: 1 entry, 4 lines\./.test(said), 'a user\'s script enters and posts the payroll checks');

  await page.click('#menu button[data-procedure="BROWSEGLREC"]');
  const list = await waitForTopWindow(page, /Bank Statement Reconciliation/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: '10200000' }).first().click();
  await settle(page);
  await pressButton(list, /^\?Reconcile$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'marking list opening');
  const wizard = topWindow(page);
  const wizardId = await wizard.getAttribute('data-window');
  await pressButton(wizard, /^\?Next$/);
  const marking = wizard.locator('.ctl[data-equate="?MarkingList"]');
  await marking.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  const rows = marking.locator('tbody tr');
  await page.waitForFunction((selector) => document.querySelectorAll(`${selector} tbody tr`).length === 3,
    control('?MarkingList'), { timeout: HOST_ANSWER_MS });

  // A click on a row (not in its mark column), then a Shift-click two rows further down.
  await rows.nth(0).locator('td').nth(1).click();
  await settle(page);
  await rows.nth(2).locator('td').nth(1).click({ modifiers: ['Shift'] });
  await shows(page, '?MarkedChecks', '-50.00', 'a click and a Shift-click mark the three checks between them');
  await shoot(artefacts, wizard, 'marking list shift-click range');

  // "Amount" chosen to search for: its field shows, the text field goes.
  await wizard.locator('select.ctl[data-equate="?SearchType"]').selectOption('Amount');
  const amountShown = await wizard.locator('.ctl[data-equate="?AmountLocator"]').waitFor({ state: 'visible', timeout: HOST_ANSWER_MS })
    .then(() => true, () => false);
  check(amountShown, 'choosing "Amount" to search for shows the amount field');
  check(!(await wizard.locator('.ctl[data-equate="?StringLocator"]').isVisible()), '... and hides the text field');
  await typeInto(wizard, /^\?AmountLocator$/, '15');
  const found = await comesTo(page, (selector) => document.querySelector(selector)?.dataset.selected === '2',
    control('?MarkingList'));
  check(found && !(await dialogBox(page).isVisible()), 'the amount 15 finds check 2002');
  check((await rows.nth(1).innerText()).includes('2002'), 'the second row is check 2002');
  await shoot(artefacts, wizard, 'marking list search by amount');

  await pressButton(wizard, /^\?Cancel$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  log(`message: ${await messageText(page)}`);
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  await page.waitForFunction((id) => !document.querySelector(`#desktop .window[data-window="${id}"]`), wizardId,
    { timeout: HOST_ANSWER_MS });
  await waitUntilOnTop(page, listId);
  await pressButton(topWindow(page), /^\?Close$/);
  await settle(page);
}

