// The report designer in the browser at 1366x768, as a user designs a report: first with the
// keyboard only (Tab from control to control, the arrow keys on the lists, Enter on a button,
// Ctrl+Right to move the highlighted item by a step), then with the mouse (a text added and typed,
// Undo, Close answered "No" at "Save changes?"); and the file dialog of "Posted Transactions from a
// File..." cancelled; "Design Account Balances" opens what "Account Balances" prints, and its name
// typed at Open reaches it, while the ledger's own databases typed there are refused. The designer
// window and each dialog it shows fit the screen.
//
//     await designerWindow(page, artefacts, offered);
import {
  HOST_ANSWER_MS, check, checkSoon, checkWindowSound, dialogBox, focusedEquate, log, messageText, pressButton, settle, shoot,
  typeInto, waitForTopWindow,
} from './page_acts.mjs';

const list = (win, equate) => win.locator(`.ctl.list[data-equate="${equate}"]`);
const rowCount = async (win, equate) => Number(await list(win, equate).getAttribute('data-rows'));
const selectedCell = async (win, equate, column) =>
  (await list(win, equate).locator('tbody tr.selected td').nth(column - 1).innerText()).trim();
const captions = async (win) => list(win, '?Bands').locator('tbody tr td:first-child').allInnerTexts();

// Tabs from control to control until the one named has the focus, as a keyboard user does.
async function tabTo(page, equate) {
  for (let i = 0; i < 80; ++i) {
    if (await focusedEquate(page) === equate) return;
    await page.keyboard.press('Tab');
    await settle(page);
  }
  check(false, `Tab reaches ${equate}`);
}

// The dialog on top lies inside the screen.
async function dialogFits(page, what) {
  const box = await dialogBox(page).boundingBox();
  const screen = page.viewportSize();
  check(box && box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width && box.y + box.height <= screen.height,
    `${what} fits the screen`);
}

async function byKeyboard(page, artefacts, designer) {
  await tabTo(page, '?Bands');
  for (let i = 0; i < 40 && await selectedCell(designer, '?Bands', 1) !== 'Detail'; ++i) {
    await page.keyboard.press('ArrowDown');
    await settle(page);
  }
  check(await selectedCell(designer, '?Bands', 1) === 'Detail', 'the arrow key walks down to the detail band');
  await tabTo(page, '?Dictionary');
  await page.keyboard.press('ArrowDown');
  await settle(page);
  const field = await selectedCell(designer, '?Dictionary', 2);
  const before = await rowCount(designer, '?Bands');
  await tabTo(page, '?AddField');
  await page.keyboard.press('Enter');
  await checkSoon(async () => await rowCount(designer, '?Bands') === before + 1
    && await selectedCell(designer, '?Bands', 1) === `Field ${field}`, `Enter on "Add Field" adds ${field} to the detail band`);
  const [x, width] = (await selectedCell(designer, '?Bands', 2)).split(', ').map(Number);
  await tabTo(page, '?Bands');
  await page.keyboard.press('Control+ArrowRight');
  await checkSoon(async () => await selectedCell(designer, '?Bands', 2) === `${x + 100}, ${width}`,
    'Ctrl+Right moves the highlighted field a step to the right');
  await tabTo(page, '?ItemWidth');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('1500');
  await page.keyboard.press('Tab');
  await checkSoon(async () => await selectedCell(designer, '?Bands', 2) === `${x + 100}, 1500`, 'the width typed is taken');
  await tabTo(page, '?Landscape');
  await page.keyboard.press('Space');
  await checkSoon(async () => designer.locator('.ctl[data-equate="?Landscape"] input').isChecked(), 'Space chooses landscape');
  await shoot(artefacts, designer, 'report-designer-keyboard');
}

async function byMouse(page, artefacts, designer) {
  await list(designer, '?Bands').locator('tbody tr').first().click();
  await settle(page);
  await pressButton(designer, /^\?AddText$/);
  await checkSoon(async () => (await captions(designer)).some((c) => c.trim() === 'Text "Text"'), 'a text is added');
  await typeInto(designer, /^\?ItemText$/, 'Browser Heading');
  await checkSoon(async () => (await captions(designer)).some((c) => c.trim() === 'Text "Browser Heading"'), 'its words are typed');
  await pressButton(designer, /^\?Undo$/);
  await checkSoon(async () => (await captions(designer)).some((c) => c.trim() === 'Text "Text"'), 'Undo takes the words back');
  await shoot(artefacts, designer, 'report-designer-mouse');
  await pressButton(designer, /^\?Close$/);
  await checkSoon(() => dialogBox(page).isVisible(), 'a changed design asks before it closes');
  check(await messageText(page) === 'Save changes?', '"Save changes?" is asked');
  await dialogFits(page, '"Save changes?"');
  await shoot(artefacts, dialogBox(page), 'report-designer-save-changes');
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).click();
  await page.waitForFunction(() => !/Report Designer/.test(document.querySelector('#desktop .window.top')?.dataset.title || ''),
    null, { timeout: HOST_ANSWER_MS });
  log('the designer closes without saving');
}

async function fileQuestion(page, artefacts) {
  await page.click('#menu button[data-procedure="PRINTGLTRANSSC/FILE"]');
  await checkSoon(() => dialogBox(page).isVisible(), 'the report file is asked for');
  await dialogFits(page, 'the report file dialog');
  await shoot(artefacts, dialogBox(page), 'report-designer-file-dialog');
  await dialogBox(page).locator('.buttons button', { hasText: /^Cancel$/ }).click();
  await settle(page);
  check(!(await dialogBox(page).isVisible()) && await page.locator('#desktop .window').count() === 0,
    'a cancelled file dialog prints nothing');
}

// "Design Account Balances" opens the definition "Account Balances" prints, and its name, typed at
// the designer's Open (where the dialog offers it), reaches it again.
async function designedAsPrinted(page, artefacts) {
  await page.click('#menu button[data-procedure="PRINTTRIALBALANCESC/DESIGN"]');
  const designer = await waitForTopWindow(page, /Report Designer/);
  await settle(page);
  const shipped = /^Report Designer - Account Balances \(PrintTrialBalanceSC\)\s+PrintTrialBalanceSC\.rpt$/;
  let title = await designer.getAttribute('data-title');
  check(shipped.test(title), `"Design Account Balances" opens the definition "Account Balances" prints (${title})`);
  const refusal = await typedAtOpen(page, designer, 'PrintTrialBalanceSC.rpt',
    (dialog) => shoot(artefacts, dialog, 'report-designer-open-by-name'));
  await settle(page);
  title = await designer.getAttribute('data-title');
  check(!refusal && shipped.test(title), `the name typed at Open reaches it (${refusal || title})`);
  await ledgersOwnRefusedAtOpen(page, designer, shipped);
  await pressButton(designer, /^\?Close$/);
  await page.waitForFunction(() => !/Report Designer/.test(document.querySelector('#desktop .window.top')?.dataset.title || ''),
    null, { timeout: HOST_ANSWER_MS });
}

// Presses the designer's Open and answers its file dialog with a typed name (`before` runs on the
// dialog just before OK): the dialog's refusal, or '' once it has taken the name and gone.
async function typedAtOpen(page, designer, name, before = async () => {}) {
  await pressButton(designer, /^\?Open$/);
  const dialog = page.locator('#modal .dialog[data-kind="file"]');
  await dialog.waitFor({ timeout: HOST_ANSWER_MS });
  await dialog.locator('input:not([type="file"])').fill(name);
  await before(dialog);
  await dialog.locator('.buttons button', { hasText: /^OK$/ }).click();
  await page.waitForFunction(() => {
    const d = document.querySelector('#modal .dialog[data-kind="file"]');
    return !d || d.querySelector('.refusal')?.textContent;
  }, null, { timeout: HOST_ANSWER_MS });
  return await dialog.isVisible() ? dialog.locator('.refusal').textContent() : '';
}

// The ledger's own databases typed alone at Open are refused at the dialog as the ledger's own,
// though the folders a name is looked for in hold them; the design stays as it was.
async function ledgersOwnRefusedAtOpen(page, designer, shipped) {
  const dialog = page.locator('#modal .dialog[data-kind="file"]');
  for (const name of ['company.sqlite', 'company.sqlite-wal', 'control.sqlite']) {
    const refusal = await typedAtOpen(page, designer, name);
    check(/one of the ledger's own/.test(refusal), `${name} typed at Open is refused as one of the ledger's own (${refusal || 'taken'})`);
    if (await dialog.isVisible()) await dialog.locator('.buttons button', { hasText: /^Cancel$/ }).click();
    await settle(page);
    if (await dialogBox(page).isVisible()) {  // what the old program said on reading it
      log(`then: ${await messageText(page)}`);
      await dialogBox(page).locator('.buttons button').first().click();
      await settle(page);
    }
    const title = await designer.getAttribute('data-title');
    check(shipped.test(title), `the design stays as it was after ${name} (${title})`);
  }
}

export async function designerWindow(page, artefacts, offered) {
  if (!offered.includes('PRINTGLTRANSSC/DESIGN')) return log('skipped: the report designer is not on the menu');
  await page.click('#menu button[data-procedure="PRINTGLTRANSSC/DESIGN"]');
  const designer = await waitForTopWindow(page, /Report Designer/);
  await settle(page);
  await checkWindowSound(page, designer, 'the report designer fits the screen, nothing overlaps or sticks out');
  await byKeyboard(page, artefacts, designer);
  await byMouse(page, artefacts, designer);
  if (offered.includes('PRINTGLTRANSSC/FILE')) await fileQuestion(page, artefacts);
  if (offered.includes('PRINTTRIALBALANCESC/DESIGN')) await designedAsPrinted(page, artefacts);
}
