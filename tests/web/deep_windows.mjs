// Windows the menu crawl does not reach, opened as a bookkeeper reaches them and checked in the page
// like every other window (window_checks.mjs: fits the screen, nothing overlaps or sticks out, no
// caption or list column is cut, every radio button has its caption): the entry form with its lines,
// the line form as a G/L, job and equipment line, each of its lookups (which list the demo
// company's records), and the statement line-item form, its type one stop for Tab and chosen with
// the arrow keys, as a master-account item.
//
//     await deepWindows(page, artefacts, offered);
import {
  HOST_ANSWER_MS, answerMessages, check, checkWindowSound, dialogBox, focusedEquate, log, pressButton, settle, shoot, topWindow, typeInto,
  waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

async function sound(page, artefacts, win, name) {
  await shoot(artefacts, win, name);
  await checkWindowSound(page, win, `${name} fits the screen, nothing overlaps, sticks out or is cut`);
}

// Any window other than `id` on top, whatever its title.
const ANY_TITLE = /(?:)/;

// Leaves the window on top without saving and waits for `below` to be in front again.
async function leave(page, artefacts, below, name) {
  for (let i = 0; i < 6 && (await topWindow(page).getAttribute('data-window')) !== below; ++i) {
    if (await dialogBox(page).isVisible()) {
      await answerMessages(page, artefacts, name);
      continue;
    }
    const win = topWindow(page);
    const cancel = win.locator('button.ctl:visible', { hasText: /^(Cancel|Close)$/ });
    if (await cancel.count()) await cancel.first().click();
    else await win.locator('.closebox').click();
    await settle(page);
  }
  await waitUntilOnTop(page, below);
  await settle(page);
}

// Presses a lookup button of the line form; the list it opens is sound and lists records.
async function lookup(page, artefacts, lineId, equate, name) {
  const line = page.locator(`#desktop .window[data-window="${lineId}"]`);
  await line.locator(`button.ctl[data-equate="${equate}"]`).click();
  const list = await waitForNewTopWindow(page, lineId, ANY_TITLE);
  await list.locator('.ctl.list tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  await sound(page, artefacts, list, name);
  const rows = await list.locator('.ctl.list tbody tr').count();
  check(rows > 0, `${name} lists the demo company's records (${rows})`);
  await leave(page, artefacts, lineId, name);
}

async function chooseDetailType(page, lineId, type) {
  const line = page.locator(`#desktop .window[data-window="${lineId}"]`);
  await line.locator('select.ctl[data-equate="?GLTB:DETAILTYPE"]').selectOption(type);
  await page.waitForFunction(([w, t]) => document.querySelector(
    `#desktop .window[data-window="${w}"] select.ctl[data-equate="?GLTB:DETAILTYPE"]`)?.value === t, [lineId, type],
  { timeout: HOST_ANSWER_MS });
  await settle(page);
  return line;
}

async function entryWindows(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const deskId = await desk.getAttribute('data-window');
  await pressButton(desk, /^\?INSERT:3$/);
  const batchForm = await waitForNewTopWindow(page, deskId, ANY_TITLE);
  await typeInto(batchForm, /^\?GLB:DESCRIPTION$/, 'Lookup Batch');
  await settle(page);
  await pressButton(batchForm, /^\?OK$/);
  await waitUntilOnTop(page, deskId);
  await settle(page);
  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Lookup Batch' }).first().click();
  await settle(page);

  await pressButton(desk, /^\?INSERT$/);
  const entry = await waitForNewTopWindow(page, deskId, ANY_TITLE);
  const entryId = await entry.getAttribute('data-window');
  await settle(page);
  await sound(page, artefacts, entry, 'entry form');

  await pressButton(entry, /^\?INSERT$/);
  const line = await waitForNewTopWindow(page, entryId, ANY_TITLE);
  const lineId = await line.getAttribute('data-window');
  await settle(page);
  await sound(page, artefacts, line, 'line form');
  await lookup(page, artefacts, lineId, '?LookupAccount', 'the account lookup');

  await chooseDetailType(page, lineId, 'Job');
  await sound(page, artefacts, line, 'line form as a job line');
  await lookup(page, artefacts, lineId, '?LookupJob', 'the job lookup');
  await typeInto(line, /^\?GLTB:JobID$/, '2401');
  await settle(page);
  await answerMessages(page, artefacts, 'job-typed');
  await lookup(page, artefacts, lineId, '?LookupCostCode', 'the cost code lookup');

  await chooseDetailType(page, lineId, 'Equipment');
  await sound(page, artefacts, line, 'line form as an equipment line');
  await lookup(page, artefacts, lineId, '?LookupEquipment', 'the equipment lookup');
  await typeInto(line, /^\?GLTB:EquipmentID$/, 'EX-200');
  await settle(page);
  await answerMessages(page, artefacts, 'equipment-typed');
  await lookup(page, artefacts, lineId, '?LookupCategory', 'the cost category lookup');

  await leave(page, artefacts, entryId, 'line form closing');
  await leave(page, artefacts, deskId, 'entry form closing');
  await instantCheck(page, artefacts, desk, deskId);
  await pressButton(desk, /^\?CLOSE$/);
  await answerMessages(page, artefacts, 'desk closing');
  await page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), deskId,
    { timeout: HOST_ANSWER_MS });
}

// The instant check of the batch highlighted on the desk: its checking accounts show number and
// description in two columns, and the payee search highlights, at each key typed, the first person
// whose name begins with what the search field holds, the field keeping the focus and the text.
async function instantCheck(page, artefacts, desk, deskId) {
  await pressButton(desk, /^\?CHECK$/);
  const form = await waitForNewTopWindow(page, deskId, /Instant Check/);
  const formId = await form.getAttribute('data-window');
  await settle(page);
  await sound(page, artefacts, form, 'instant check');
  const accounts = form.locator('select.ctl[data-equate="?GLTG:CHECKACCOUNT"]');
  const shown = await accounts.evaluate((el) => ({
    texts: [...el.options].map((o) => o.text), face: getComputedStyle(el).fontFamily }));
  check(shown.texts.length > 0 && shown.texts.every((t) => /^\S+\u00a0{2,}\S/.test(t)) && /mono/i.test(shown.face),
    `the checking accounts show number and description in two columns (${shown.texts.join(' / ')})`);

  await form.locator('button.ctl[data-equate="?LOOKUPPAYEE"]').click();
  const picker = await waitForNewTopWindow(page, formId, /^Select A Person$/);
  await picker.locator('.ctl.list tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  const names = await picker.locator('.ctl.list tbody tr td:first-child').allInnerTexts();
  const wanted = names[names.length - 1].trim();
  const search = picker.locator('input.ctl[data-equate="?SearchField"]');
  await search.click();
  for (const typed of [wanted.slice(0, 1), wanted.slice(0, 2)]) {
    await search.press(typed.slice(-1));
    await settle(page);
    const highlighted = (await picker.locator('.ctl.list tbody tr.selected td:first-child').innerText()).trim();
    check(highlighted.toUpperCase().startsWith(typed.toUpperCase()),
      `the payee search typed "${typed}" highlights "${highlighted}"`);
  }
  check((await search.inputValue()) === wanted.slice(0, 2) && (await focusedEquate(page)) === '?SearchField',
    'the search field keeps its text and the focus');
  await leave(page, artefacts, formId, 'payee picker closing');
  await leave(page, artefacts, deskId, 'instant check closing');
}

// A key on the line-item form's type: the focus lands on the type radio named, which is chosen,
// and the form shows what the type needs.
async function keyOntoType(page, formId, key, equate, shown, what) {
  await page.keyboard.press(key);
  await page.waitForFunction(([w, radio, field]) => {
    const win = document.querySelector(`#desktop .window[data-window="${w}"]`);
    const input = win?.querySelector(`.ctl[data-equate="${radio}"] input`);
    const el = win?.querySelector(`.ctl[data-equate="${field}"]`);
    return input?.checked && document.activeElement === input && el && !el.hidden && el.getClientRects().length > 0;
  }, [formId, equate, shown], { timeout: HOST_ANSWER_MS });
  await settle(page);
  check(true, `${what}, and ${shown} shows`);
}

// Tab leaves the type: the focus goes on past its radios, and the type chosen (none, or `chosen`)
// stays as it was.
async function tabOffType(page, form, chosen, what) {
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => {
    const equate = document.activeElement?.closest('[data-equate]')?.dataset.equate || '';
    return equate !== '' && !equate.startsWith('?Type:');
  }, null, { timeout: HOST_ANSWER_MS });
  await settle(page);
  const checked = await form.locator('.ctl.radio[data-equate^="?Type:"] input').evaluateAll(
    (inputs) => inputs.filter((i) => i.checked).map((i) => i.closest('[data-equate]').dataset.equate));
  check(checked.join() === (chosen || ''), `${what} (chosen: ${checked.join() || 'none'}; the focus on ${await focusedEquate(page)})`);
}

// The line item's type is one stop for Tab, as a group of radio buttons is on the desktop, and the
// arrow keys choose among its radios, each taking effect at once: a new line item opens with the
// focus on "&Heading" and no type chosen; Tab leaves the type unchosen, Shift+Tab comes back onto
// "&Heading" (which takes effect), the arrows go round the types, and Tab and Shift+Tab pass over
// the type chosen without changing it.
async function typeChosenOnFocus(page, form) {
  const formId = await form.getAttribute('data-window');
  await settle(page);
  await page.waitForFunction(() => document.activeElement?.closest('[data-equate]')?.dataset.equate === '?Type:Heading',
    null, { timeout: HOST_ANSWER_MS });
  const chosen = await form.locator('.ctl.radio[data-equate^="?Type:"] input').evaluateAll(
    (inputs) => inputs.filter((i) => i.checked).length);
  check(chosen === 0, `a new line item opens with the focus on "Heading" and no type chosen (${chosen} chosen)`);
  await tabOffType(page, form, '', 'Tab from "Heading" leaves the type without choosing one');
  await keyOntoType(page, formId, 'Shift+Tab', '?Type:Heading', '?GLG:Description',
    'Shift+Tab comes back onto "Heading", the first type, which takes effect as it gets the focus');
  await keyOntoType(page, formId, 'ArrowDown', '?Type:Single', '?SinglePrompt', 'Down chooses "Single Account"');
  await keyOntoType(page, formId, 'ArrowDown', '?Type:Master', '?GLG:Description:2', 'Down chooses "Master Account"');
  await keyOntoType(page, formId, 'ArrowRight', '?Type:Total', '?GLG:Description:3', 'Right chooses "Total"');
  await keyOntoType(page, formId, 'ArrowDown', '?Type:Heading', '?GLG:Description', 'Down from "Total" goes round to "Heading"');
  await keyOntoType(page, formId, 'ArrowUp', '?Type:Total', '?GLG:Description:3', 'Up from "Heading" goes round to "Total"');
  await tabOffType(page, form, '?Type:Total', 'Tab leaves the type, still "Total"');
  await keyOntoType(page, formId, 'Shift+Tab', '?Type:Total', '?GLG:Description:3',
    'Shift+Tab comes back onto the type chosen, "Total", and changes nothing');
}

// The line-item form grows to show a master account's members: it still fits the screen.
async function masterAccountItem(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLGROUP"]');
  const designer = await waitForTopWindow(page, /Financial Statement Line Items/);
  const designerId = await designer.getAttribute('data-window');
  await pressButton(designer, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, designerId, ANY_TITLE);
  await typeChosenOnFocus(page, form);
  await form.locator('.ctl[data-equate="?Type:Master"] input').click();
  await page.waitForFunction((w) => document.querySelector(
    `#desktop .window[data-window="${w}"] .ctl[data-equate="?Type:Master"] input`)?.checked, await form.getAttribute('data-window'),
  { timeout: HOST_ANSWER_MS });
  await settle(page);
  const box = await form.boundingBox();
  log(`the master-account item form: ${Math.round(box.width)}x${Math.round(box.height)} at ${Math.round(box.y)}`);
  await sound(page, artefacts, form, 'line-item form as a master account');
  await leave(page, artefacts, designerId, 'line-item form closing');
  await designer.locator('.closebox').click();
  await answerMessages(page, artefacts, 'designer closing');
  await page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), designerId,
    { timeout: HOST_ANSWER_MS });
}

export async function deepWindows(page, artefacts, offered) {
  if (offered.includes('BROWSEGLBATCH')) await entryWindows(page, artefacts);
  else log('skipped: the entry and line forms (BROWSEGLBATCH is not on the menu)');
  if (offered.includes('BROWSEGLGROUP')) await masterAccountItem(page, artefacts);
  else log('skipped: the line-item form (BROWSEGLGROUP is not on the menu)');
}
