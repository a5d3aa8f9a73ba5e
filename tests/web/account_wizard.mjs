// The account form worked as a wizard in the browser: its sheet draws no tab headers, so the steps
// are reached by "< Back" and "Next >>" alone, Ctrl+Tab brings no tab to the front and a click that
// reaches a hidden header does nothing; the step's title stands above the sheet; turned off, the
// headers are back.
import {
  HOST_ANSWER_MS, answerMessages, check, checkSoon, entryLike, noticeAfterClick, pressButton, settle, shoot, topWindow, waitUntilOnTop,
  windowWithId,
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

export async function accountWizardTabs(page, artefacts) {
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
  await pressButton(form, /^\?cancel$/i);
  await answerMessages(page, artefacts, 'account wizard closing');
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}
