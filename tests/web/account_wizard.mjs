// The account form worked as a wizard in the browser: its sheet draws no tab headers, so the steps
// are reached by "< Back" and "Next >>" alone, Ctrl+Tab brings no tab to the front and a click that
// reaches a hidden header does nothing; the step's title stands above the sheet and the required-entry
// "*" beside the account number; turned off, the headers are back. Saving an account placed on no
// statement line asks with the placement list focused, the plain form and the wizard alike.
import {
  HOST_ANSWER_MS, answerMessages, check, checkSoon, dialogBox, entryLike, focusedEquate, messageText, noticeAfterClick,
  pressButton, settle, shoot, topWindow, typeInto, waitUntilOnTop, windowWithId,
} from './page_acts.mjs';

// The form's own sheet of steps (its statement tab holds a sheet of its own).
const strip = (form) => form.locator('.ctl.sheet[data-equate="?Sheet"] > .tabs');
const headers = (form) => strip(form).locator('button').filter({ visible: true });
const shownTab = (form) => strip(form).locator('button.current').getAttribute('data-equate');

async function setWizard(page, form, on) {
  const box = form.locator('.ctl[data-equate="?Wizard"] input');
  if ((await box.isChecked()) !== on) await box.click();
  await settle(page);
}

// Opens the account list and its form for a new account: the list's id and the form.
async function newAccountForm(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLMASTER"]');
  const list = topWindow(page);
  await list.waitFor({ timeout: HOST_ANSWER_MS });
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?insert(:\d+)?$/i);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'account wizard opening');
  const form = topWindow(page);
  await settle(page);
  return { listId, form };
}

// Cancels the form and closes the list under it.
async function closeAccountForm(page, artefacts, listId, form) {
  await pressButton(form, /^\?cancel$/i);
  await answerMessages(page, artefacts, 'account wizard closing');
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}

export async function accountWizardTabs(page, artefacts) {
  const { listId, form } = await newAccountForm(page, artefacts);
  check(await headers(form).count() > 1, 'the plain account form shows its tab headers');

  await setWizard(page, form, true);
  check(!(await strip(form).isVisible()) && await headers(form).count() === 0,
    'the wizard\'s sheet shows no tab headers');
  const title = form.locator('.ctl[data-equate="?WizardTitle"]');
  const titleBox = await title.boundingBox();
  const sheetBox = await form.locator('.ctl.sheet[data-equate="?Sheet"]').boundingBox();
  check(/Account Setup/.test(await title.innerText()) && titleBox && sheetBox &&
    titleBox.y + titleBox.height <= sheetBox.y, 'the step\'s title stands above the sheet');
  await shoot(artefacts, form, 'account wizard first step');
  const number = await (await entryLike(form, /^\?GLM:AccountNumber$/)).boundingBox();
  const marker = await form.locator('.ctl[data-equate="?GLM:AccountNumber:Required"]').boundingBox();
  const description = await (await entryLike(form, /^\?GLM:Description$/)).boundingBox();
  check(marker && number && description && marker.x >= number.x + number.width &&
    marker.y < number.y + number.height && marker.y + marker.height > number.y &&
    marker.y + marker.height <= description.y, 'the wizard\'s "*" stands beside the account number, on its row');
  // A click that reaches a header all the same (the strip hid as it was made) does nothing.
  const told = await noticeAfterClick(page,
    () => strip(form).locator('button[data-equate="?Tab:FinancialStatement"]').dispatchEvent('click'));
  check(told === '' && await shownTab(form) === '?Tab:AccountSetup',
    `a click on a hidden tab header brings no step to the front and shows no notice ("${told}")`);
  await (await entryLike(form, /^\?GLM:AccountNumber$/)).click();
  await page.keyboard.press('Control+PageDown');
  await settle(page);
  check(await shownTab(form) === '?Tab:AccountSetup', 'Ctrl+PageDown brings no step of the wizard to the front');
  await pressButton(form, /^\?WizardNext$/);
  await settle(page);
  await checkSoon(async () => await shownTab(form) === '?Tab:FinancialStatement',
    '"Next >>" brings the next step to the front with its headers still hidden');
  check(await headers(form).count() === 0, 'no tab header shows on the second step either');

  await setWizard(page, form, false);   // off again, so that the form opens plain for the next user of it
  await checkSoon(async () => await headers(form).count() > 1,
    'turning the wizard off brings the tab headers back');
  await closeAccountForm(page, artefacts, listId, form);
}

// OK (or Finish) on an account placed on no statement line: the question shows with the statement
// tab in front, and answered No, the form stays with the placement list focused.
async function askedWithThePlacementListFocused(page, artefacts, form, how) {
  await pressButton(form, /^\?ok$/i);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/^This account has not been added to the statement/.test(await messageText(page)),
    `${how}: OK on an unplaced account asks whether to leave it off the statement`);
  check(await shownTab(form) === '?Tab:FinancialStatement', `${how}: the statement tab is in front as it asks`);
  await shoot(artefacts, page.locator('body'), `unplaced account question ${how}`);
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  await settle(page);
  await checkSoon(async () => await focusedEquate(page) === '?FinancialList',
    `${how}: answered No, the placement list has the focus`);
}

export async function unplacedAccountQuestion(page, artefacts) {
  const { listId, form } = await newAccountForm(page, artefacts);
  await typeInto(form, /^\?GLM:AccountNumber$/, '10950000');
  await typeInto(form, /^\?GLM:Description$/, 'Cash - Unplaced');
  await settle(page);
  await askedWithThePlacementListFocused(page, artefacts, form, 'the plain form');

  await setWizard(page, form, true);
  for (let step = 0; step < 3; ++step) {   // the statement, the balances and the notes (no distribution)
    await pressButton(form, /^\?WizardNext$/);
    await settle(page);
  }
  await checkSoon(async () => await shownTab(form) === '?Tab:Notes', 'the wizard reaches its last step, Notes');
  await askedWithThePlacementListFocused(page, artefacts, form, 'the wizard');
  await setWizard(page, form, false);
  await closeAccountForm(page, artefacts, listId, form);
}
