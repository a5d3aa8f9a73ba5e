// The user's clipboard is the browser's, as in any other program on the user's machine: text copied
// elsewhere is pasted into a field with Ctrl+V or the field's right-click menu, and text copied or
// cut in a field, or a list sent to the clipboard, can be pasted elsewhere. Chromium lets the test
// page use the clipboard (granted as a user would grant it); the test reads and writes it as the
// user's other programs would.
//
//     await useTheClipboard(page, context);
//     await typeWithTheClipboard(page, artefacts, form, '?GLB:DESCRIPTION');   // leaves "Browser Batch"
//     await notesSentTo(page, artefacts, home, form);   // a projection's Notes tab
//     await editingKeys(page, field, 'Invoice 4471');   // an entry or a text box
import fs from 'node:fs';
import path from 'node:path';
import {
  HOST_ANSWER_MS, check, checkSoon, dialogBox, log, messageText, pressButton, settle, shoot, typeInto,
} from './page_acts.mjs';
import { dialogOfKind } from './report_files.mjs';

export async function useTheClipboard(page, context) {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
}

// What another program put on the clipboard, and what is on it now.
const copyElsewhere = (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);
const clipboardText = (page) => page.evaluate(() => navigator.clipboard.readText());

// The field's text selected from `start` to `end` (as the browser counts), then its right-click menu
// opened where the user clicks (a real right click would move the caret first) and `item` chosen.
async function fromTheMenu(page, field, start, end, item) {
  await field.click();
  await settle(page);
  const box = await field.boundingBox();
  await field.evaluate((el, [s, e, x, y]) => {
    el.setSelectionRange(s, e);
    el.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2, clientX: x, clientY: y }));
  }, [start, end, box.x + box.width / 2, box.y + box.height / 2]);
  const menu = await dialogOfKind(page, 'popup');
  const enabled = await menu.locator('.popup-items button:not([disabled])').evaluateAll((bs) => bs.map((b) => b.dataset.caption));
  log(`the field's menu offers ${enabled.join(', ')}`);
  await menu.locator(`.popup-items button[data-caption="${item}"]`).click();
  await page.waitForSelector('#modal', { state: 'hidden', timeout: HOST_ANSWER_MS });
  await settle(page);
}

const textShown = (field, text) => checkSoon(async () => (await field.inputValue()) === text, `the field shows "${text}"`);

// In the field `equate` of the form: the Ctrl keys of a field work on the user's clipboard, and so do
// Copy, Cut and Paste of its right-click menu; the field ends with "Browser Batch", which the host has.
export async function typeWithTheClipboard(page, artefacts, form, equate) {
  const field = form.locator(`input.ctl[data-equate="${equate}"]`);
  await field.click();
  await settle(page);
  const acts = Number(await page.evaluate(() => document.body.dataset.acts || 0));
  await field.press("Control+'");
  await page.waitForFunction((n) => Number(document.body.dataset.acts) > n, acts, { timeout: HOST_ANSWER_MS });
  check(true, "Ctrl+', a key the windows give a meaning, still goes to the host");
  await settle(page);
  await field.fill('Browser');
  await copyElsewhere(page, ' Batch');
  await field.press('End');
  await field.press('Control+V');
  check(await field.inputValue() === 'Browser Batch', 'Ctrl+V pastes what another program copied');
  await field.press('Control+A');
  await field.press('Control+C');
  check(await clipboardText(page) === 'Browser Batch', 'Ctrl+A and Ctrl+C copy the field to the clipboard');
  await copyElsewhere(page, '');
  await field.press('Control+X');
  check(await field.inputValue() === '' && await clipboardText(page) === 'Browser Batch', 'Ctrl+X cuts the field to the clipboard');
  await field.press('Control+Z');
  check(await field.inputValue() === 'Browser Batch', 'Ctrl+Z brings the cut text back');
  await field.press('Tab');
  await settle(page);

  await fromTheMenu(page, field, 8, 13, '&Copy');
  check(await clipboardText(page) === 'Batch', "the menu's Copy puts the selected text on the clipboard");
  await fromTheMenu(page, field, 7, 13, 'Cu&t');
  await textShown(field, 'Browser');
  check(await clipboardText(page) === ' Batch', "the menu's Cut takes the selected text out onto the clipboard");
  await copyElsewhere(page, ' Batch');
  await fromTheMenu(page, field, 7, 7, '&Paste');
  await textShown(field, 'Browser Batch');
  await shoot(artefacts, form, 'field-pasted-from-the-menu');
  await typingOnAfterTheMenu(page, field);
  await noMenuOffTheFocus(page, field);
}

// A right click on a field that does not have the focus offers no menu, and the focus stays where it was.
async function noMenuOffTheFocus(page, field) {
  check(!(await field.evaluate((el) => el === document.activeElement)), 'the field has given up the focus');
  const acts = Number(await page.evaluate(() => document.body.dataset.acts || 0));
  await field.click({ button: 'right' });
  await page.waitForFunction((n) => Number(document.body.dataset.acts) > n, acts, { timeout: HOST_ANSWER_MS });
  await settle(page);
  check(await page.isHidden('#modal'), 'a right click on a field without the focus offers no menu');
  check(!(await field.evaluate((el) => el === document.activeElement)), 'and leaves the focus where it was');
}

// After the menu's Paste the caret stands after the text pasted, and after Cut where the text cut
// was: what the user types next goes there, and replaces nothing. The field ends as it began.
async function typingOnAfterTheMenu(page, field) {
  const was = await field.inputValue();
  await copyElsewhere(page, 'No.');
  await fromTheMenu(page, field, 0, 0, '&Paste');
  await textShown(field, `No.${was}`);
  await page.keyboard.type(' ');
  check(await field.inputValue() === `No. ${was}`, `a blank typed after the menu's Paste follows the text pasted ("${
    await field.inputValue()}")`);
  await fromTheMenu(page, field, 0, 4, 'Cu&t');
  await textShown(field, was);
  await page.keyboard.type('A ');
  check(await field.inputValue() === `A ${was}`, `what is typed after the menu's Cut goes where the text cut was ("${
    await field.inputValue()}")`);
  await field.fill(was);
  await field.press('Tab');
  await settle(page);
}

// Ctrl with Home or End (with Shift, selecting), Delete and Insert do in a field what they do in any
// text field of the browser: `field` is set to `text` (its first word before a blank) for each key.
const FIELD_KEYS = [
  { keys: 'Control+Home', caret: 'end', typed: 'X', gives: (t) => `X${t}`, says: 'goes to the start of the text' },
  { keys: 'Control+End', caret: 'start', typed: 'Y', gives: (t) => `${t}Y`, says: 'goes to the end of the text' },
  { keys: 'Control+Shift+Home', caret: 'end', typed: 'Z', gives: () => 'Z', says: 'selects to the start' },
  { keys: 'Control+Shift+End', caret: 'start', typed: 'W', gives: () => 'W', says: 'selects to the end' },
  { keys: 'Control+Delete', caret: 'start', typed: '', gives: (t) => t.slice(t.indexOf(' ')), says: 'deletes the first word' },
];

export async function editingKeys(page, field, text) {
  const kind = await field.evaluate((el) => el.tagName.toLowerCase());
  for (const k of FIELD_KEYS) {
    await field.fill(text);
    await field.evaluate((el, at) => el.setSelectionRange(at, at), k.caret === 'end' ? text.length : 0);
    await field.press(k.keys);
    if (k.typed) await page.keyboard.type(k.typed);
    const got = await field.inputValue();
    check(got === k.gives(text), `in a${kind === 'input' ? 'n entry' : ' text box'} ${k.keys} ${k.says} (${JSON.stringify(got)})`);
  }
  await field.fill(text);
  await field.evaluate((el, end) => el.setSelectionRange(0, end), text.indexOf(' '));
  await copyElsewhere(page, '');
  await field.press('Control+Insert');
  const copied = await clipboardText(page);
  check(copied === text.slice(0, text.indexOf(' ')), `in a${kind === 'input' ? 'n entry' : ' text box'} Control+Insert copies the selected text ("${copied}")`);
}

// The projection form's notes, with one note added (its heading and text driven with the editing
// keys first), sent to the clipboard, then by a browser that keeps its clipboard from the page
// (served over plain HTTP from another computer) to a text file in its place; the text file offered
// is named by the list's heading.
export async function notesSentTo(page, artefacts, home, form) {
  fs.mkdirSync(path.join(home, 'reports'), { recursive: true });
  const formId = await form.getAttribute('data-window');
  await form.locator('.sheet .tabs button[data-equate="?Tab:General"]').click();
  await typeInto(form, /^\?GLL:ReportTitle$/, 'Clipboard: Notes');
  await settle(page);
  await form.locator('.sheet .tabs button[data-equate="?Tab:Notes"]').click();
  await settle(page);
  await pressButton(form, /^\?NoteInsert$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, formId,
    { timeout: HOST_ANSWER_MS });
  // The note's window has come to the front: once the page has drawn its settled state, the focus
  // stands where the note puts it and no later drawing moves it under the keys typed below.
  await settle(page);
  const note = page.locator('#desktop .window.top');
  await editingKeys(page, note.locator('input.ctl[data-equate="?NOTE:HEADING"]'), 'Invoice 4471');
  const noteText = note.locator('textarea.ctl[data-equate="?NOTE:NOTE"]');
  await editingKeys(page, noteText, 'first line\nsecond line');
  await noteText.fill('');
  await typeInto(page.locator('#desktop .window.top'), /^\?NOTE:HEADING$/, 'Bank');
  await settle(page);
  await pressButton(page.locator('#desktop .window.top'), /^\?OK$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window === id, formId,
    { timeout: HOST_ANSWER_MS });
  await form.locator('.ctl.list[data-equate="?NoteList"] tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  const sendTo = async (item) => {
    await pressButton(form, /^\?NoteSendTo$/);
    const menu = await dialogOfKind(page, 'popup');
    await menu.locator(`.popup-items button[data-caption="${item}"]`).click();
  };
  const heading = 'Notes for Projection: Clipboard: Notes\nDate\tHeading\tNote\n';

  await copyElsewhere(page, 'before');
  await sendTo('&Clipboard');
  await checkSoon(async () => (await clipboardText(page)).startsWith(heading) && (await clipboardText(page)).includes('\tBank\t'),
    'Send To the clipboard puts the notes, under their heading, on the user\'s clipboard');
  await settle(page);

  await sendTo('&Text File...');
  let save = await dialogOfKind(page, 'file');
  const name = await save.locator('input:not([type="file"])').inputValue();
  check(name === 'Notes for Projection Clipboard Notes.txt', `the text file offered is named by the list's heading ("${name}")`);
  await save.locator('.buttons button', { hasText: /^Cancel$/ }).click();
  await settle(page);

  await page.evaluate(() => {
    window.keptClipboard = Object.getOwnPropertyDescriptor(Navigator.prototype, 'clipboard');
    Object.defineProperty(Navigator.prototype, 'clipboard', { configurable: true, get: () => undefined });
  });
  await sendTo('&Clipboard');
  await dialogOfKind(page, 'message');
  const said = await messageText(page);
  check(/could not be put on the clipboard/.test(said), `where the browser keeps its clipboard from the page, the user is told ("${said}")`);
  await shoot(artefacts, dialogBox(page), 'send-to-clipboard-refused');
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).click();
  save = await dialogOfKind(page, 'file');
  await save.locator('.files div.folder', { hasText: 'reports' }).click();
  await save.locator('.files div.folder', { hasText: '..' }).waitFor({ timeout: HOST_ANSWER_MS });
  const downloaded = page.waitForEvent('download', { timeout: HOST_ANSWER_MS });
  await save.locator('.buttons button', { hasText: /^Save$/ }).click();
  const download = await downloaded;
  const text = fs.readFileSync(await download.path(), 'utf8');
  check(download.suggestedFilename() === 'Notes for Projection Clipboard Notes.txt' && text.startsWith(heading),
    `the notes come down as the text file offered instead (${download.suggestedFilename()})`);
  await page.evaluate(() => Object.defineProperty(Navigator.prototype, 'clipboard', window.keptClipboard));
  await settle(page);
}
