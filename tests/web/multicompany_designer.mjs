// The multi-company designer in the browser, as a user goes through it at 1366x768: the entry from the
// menu (the list of formats, or the one format's form), a company dragged into the format, the design
// tab (its move buttons showing their arrows), a heading and a master account made through the
// line-item form, and the question before a company the design uses is removed (its buttons in their
// order). Each window is checked
// where it shows (window_checks.mjs) and kept as a screenshot; every check after an act waits for it.
import {
  HOST_ANSWER_MS, answerMessages, check, checkSoon, dialogBox, pressButton, settle, shoot, topWindow, typeInto, waitForNewTopWindow,
  waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';
import { checked } from './statements_windows.mjs';

const rowsOf = (win, equate) => win.locator(`.ctl.list[data-equate="${equate}"] tbody tr`);
const rowCount = async (win, equate) => Number(await win.locator(`.ctl.list[data-equate="${equate}"]`).getAttribute('data-rows'));

async function chooseRadio(page, win, equate) {
  await win.locator(`.ctl.radio[data-equate="${equate}"] input`).click();
  await settle(page);
}

// A line item made through the form: its kind, its text, the first offered account when it takes one.
async function addLineItem(page, artefacts, format, formatId, kind, description, withAccount) {
  const before = await rowCount(format, '?Browse:1');
  await pressButton(format, /^\?Insert$/);
  const item = await waitForNewTopWindow(page, formatId, /Adding a Multi-Company Statement Item/);
  await settle(page);
  await answerMessages(page, artefacts, 'multi-company-item-open');
  await chooseRadio(page, item, kind);
  await checked(page, artefacts, `multi-company-item-${kind.replace(/\W/g, '')}`);
  await typeInto(item, kind === '?Type:Heading' ? /^\?GLCG:Description$/ : /^\?GLCG:Description:2$/, description);
  if (withAccount) {
    await rowsOf(item, '?AccountList').first().click();
    await settle(page);
    await pressButton(item, /^\?AddAccount$/);
    await checkSoon(async () => await rowCount(item, '?IncludedList') === 1, `the account added to "${description}" is listed`);
  }
  await pressButton(item, /^\?OK$/);
  await waitUntilOnTop(page, formatId);
  await checkSoon(async () => await rowCount(format, '?Browse:1') === before + 1, `"${description}" is on the design tab`);
}

// Removing a company whose account the design uses asks first, "No" before "Yes" and "No" the
// default; "No" keeps the company.
async function companyRemovalAsksNoFirst(page, artefacts, format) {
  await format.locator('.sheet .tabs button[data-equate="?Tab:Companies"]').click();
  await settle(page);
  const included = await rowCount(format, '?IncludedList');
  await rowsOf(format, '?IncludedList').first().click();
  await settle(page);
  await pressButton(format, /^\?RemoveCompany$/);
  await settle(page);
  const dialog = dialogBox(page);
  await dialog.waitFor({ timeout: HOST_ANSWER_MS });
  const buttons = await dialog.locator('.buttons button').evaluateAll((bs) =>
    bs.map((b) => ({ text: b.textContent, isDefault: b.classList.contains('default') })));
  await shoot(artefacts, dialog, 'multi-company-company-removal');
  check(JSON.stringify(buttons) === JSON.stringify([{ text: 'No', isDefault: true }, { text: 'Yes', isDefault: false }]),
    `"Confirm Company Removal" shows No before Yes, No the default (${JSON.stringify(buttons)})`);
  await dialog.locator('.buttons button', { hasText: /^No$/ }).click();
  await settle(page);
  check(await rowCount(format, '?IncludedList') === included, '"No" keeps the company in the format');
}

export async function multiCompanyDesigner(page, artefacts) {
  await page.click('#menu button[data-procedure="DESIGNMULTICOMPANYFINANCIALS"]');
  const first = await waitForTopWindow(page, /Multi-Company Statement Formats|Adding a Statement|Changing a Statement/);
  await settle(page);
  let list = null;
  let listId = null;
  if (/Formats/.test(await first.getAttribute('data-title'))) {
    list = first;
    listId = await list.getAttribute('data-window');
    await checked(page, artefacts, 'multi-company-formats');
    await pressButton(list, /^\?Insert$/);
    await waitForNewTopWindow(page, listId, /Adding a Statement/);
  }
  const format = topWindow(page);
  const formatId = await format.getAttribute('data-window');
  await checked(page, artefacts, 'multi-company-format-companies');
  await typeInto(format, /^\?GLS:Description$/, 'Browser Group');
  const available = await rowCount(format, '?AvailableList');
  const included = await rowCount(format, '?IncludedList');
  if (available > 0) {
    await rowsOf(format, '?AvailableList').first().dragTo(format.locator('.ctl.list[data-equate="?IncludedList"]'));
    await checkSoon(async () => await rowCount(format, '?IncludedList') === included + 1,
      'a company dragged onto "Companies to Include" is taken in');
  }
  await format.locator('.sheet .tabs button[data-equate="?Tab:Design"]').click();
  await checkSoon(async () => await page.evaluate(() => document.querySelector('#desktop .window.top .tabs button.current')
    ?.dataset.equate) === '?Tab:Design', 'the design tab shows');
  await checked(page, artefacts, 'multi-company-format-design');
  for (const equate of ['?MoveTop', '?MoveUp', '?MoveDown', '?MoveBottom']) {
    const shown = await format.locator(`.ctl[data-equate="${equate}"]`).evaluate((b) => ({
      icon: b.querySelector('img.icon')?.getAttribute('src') || '', caption: b.querySelector('.caption').textContent }));
    check(shown.icon && !shown.caption, `${equate} shows its arrow alone (${JSON.stringify(shown)})`);
  }
  await addLineItem(page, artefacts, format, formatId, '?Type:Heading', 'Browser Heading', false);
  if (included + (available > 0 ? 1 : 0) > 0) {
    await addLineItem(page, artefacts, format, formatId, '?Type:Master', 'Browser Cash', true);
    await companyRemovalAsksNoFirst(page, artefacts, format);
  }
  await pressButton(format, /^\?OK$/);
  await settle(page);
  await answerMessages(page, artefacts, 'multi-company-format-ok');
  if (list) {
    await waitUntilOnTop(page, listId);
    await checkSoon(async () => await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Browser Group' })
      .count() === 1, 'the format stored is listed');
    await pressButton(list, /^\?Close$/);
  } else {
    await page.waitForFunction((id) => !document.querySelector(`#desktop .window[data-window="${id}"]`), formatId,
      { timeout: HOST_ANSWER_MS });
  }
  await settle(page);
}
