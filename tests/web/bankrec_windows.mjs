// The reconciliation wizard in the browser at 1366x768: the accounts list (a row clicked, and with
// Shift), the wizard opened on the demo's operating cash account and walked step by step with Next
// (the statement's figures copied from the computer's on the analysis step, whose figures stand in
// columns; the marking list sorted by a heading and back), each step checked where it shows and kept
// as a screenshot, then left with Cancel without saving the work.
import {
  HOST_ANSWER_MS, answerMessages, check, comesTo, checkWindowSound, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, waitForTopWindow,
  waitUntilOnTop, windowWithId,
} from './page_acts.mjs';

async function checkStep(page, artefacts, win, name) {
  await checkWindowSound(page, win, `the wizard's ${name} fits the screen and nothing overlaps`);
  await shoot(artefacts, win, `reconciliation ${name}`);
}

// Presses a button of the wizard and waits until what it brings shows: the control of the step it
// leads to, or a message about it (answered, then the step is waited for again).
async function pressFor(page, artefacts, win, button, shownEquate) {
  await pressButton(win, button);
  const shown = win.locator(`.ctl[data-equate="${shownEquate}"]`);
  await shown.or(dialogBox(page)).first().waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  if (await dialogBox(page).isVisible()) {
    await answerMessages(page, artefacts, `reconciliation before ${shownEquate}`);
    await shown.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  }
  await settle(page);
}

const next = (page, artefacts, win, shownEquate) => pressFor(page, artefacts, win, /^\?Next$/, shownEquate);

export async function bankReconciliation(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLREC"]');
  const list = await waitForTopWindow(page, /Bank Statement Reconciliation/);
  const listId = await list.getAttribute('data-window');
  await shoot(artefacts, list, 'reconciliation accounts');
  const firstRow = list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr').first();
  await firstRow.click();
  await settle(page);
  // A row clicked with Shift tells the host so (the marking list marks the rows up to it).
  const sent = page.waitForRequest((r) => r.url().endsWith('/api/act') && r.postDataJSON()?.type === 'select',
    { timeout: HOST_ANSWER_MS });
  await firstRow.locator('td').nth(1).click({ modifiers: ['Shift'] });
  const shiftAct = (await sent).postDataJSON();
  check(shiftAct.key === 256 + 1 && shiftAct.column === 2, 'a Shift-click on a row sends the row, its column and Shift');
  await settle(page);
  await pressButton(list, /^\?Reconcile$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'reconciliation opening');
  const wizard = topWindow(page);
  await checkStep(page, artefacts, wizard, 'step 1 account');
  await next(page, artefacts, wizard, '?MarkingList');
  check(await wizard.locator('.ctl[data-equate="?MarkingList"]').isVisible(), 'Next on step 1 shows the marking list');
  await checkStep(page, artefacts, wizard, 'step 3 marking');
  const checkHeading = wizard.locator('.ctl[data-equate="?MarkingList"] thead th').nth(1);
  const headingShows = async (text) => await comesTo(page, (t) => [...document.querySelectorAll(
    '.window.top .ctl[data-equate="?MarkingList"] thead th')].some((h) => h.textContent === t), text) &&
    (await checkHeading.textContent()) === text;
  await checkHeading.click();
  check(await headingShows('Check #[+]'), 'a click on "Check #" sorts the marking list by it');
  await checkHeading.click({ modifiers: ['Shift'] });
  check(await headingShows('Check #'), 'Shift with a click gives the marking list its own order');
  await next(page, artefacts, wizard, '?GLR:STATEMENTENDDATE');
  await checkStep(page, artefacts, wizard, 'step 4 statement');
  await next(page, artefacts, wizard, '?CopyFigures');
  await checkStep(page, artefacts, wizard, 'step 5 analysis');
  const left = async (equate) => (await wizard.locator(`.ctl[data-equate="${equate}"]`).boundingBox()).x;
  const columns = [await left('?Step5:Column2'), await left('?StatementBeginning'), await left('?StatementEnding')];
  check(columns.every((x) => x === columns[0]), 'the analysis figures stand under their column headings');
  // back on step 4 with the computer's figures
  await pressFor(page, artefacts, wizard, /^\?CopyFigures$/, '?GLR:STATEMENTENDDATE');
  await next(page, artefacts, wizard, '?CopyFigures');
  await next(page, artefacts, wizard, '?OutstandingList');
  await checkStep(page, artefacts, wizard, 'step 6 outstanding');
  await next(page, artefacts, wizard, '?Finish');
  check(await wizard.locator('.ctl[data-equate="?Finish"]').isVisible(), 'step 7 offers Finish');
  await checkStep(page, artefacts, wizard, 'step 7 outstanding analysis');
  await pressButton(wizard, /^\?Cancel$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  log(`message: ${await messageText(page)}`);
  check(/save the reconciliation work/.test(await messageText(page)), 'Cancel asks whether to save the work');
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  // The wizard bears the list's title: the list is told by its window, once the wizard has gone.
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}
