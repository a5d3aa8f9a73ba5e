// Every window a user can reach: each procedure of the main menu, and every window its buttons open
// (forms in insert mode), each tab of a sheet brought to the front one by one. Each window is
// checked where it shows (window_checks.mjs) and kept as a screenshot; dialogs that show on the way
// are kept as screenshots too and cancelled.
//
// Buttons that would save, delete, post or close are not pressed; a window type (its title without
// "Adding"/"Changing" and the record named in brackets) is looked at once.
import { windowProblems } from './window_checks.mjs';
import { HOST_ANSWER_MS, dialogBox, log, settle, shoot, topWindow, windowWithId } from './page_acts.mjs';

const DEPTH = 3;   // menu window, the form it opens, and one further
const NOT_PRESSED = /^(ok|cancel|close|delete|.*delete|select|proceed|save.*|post|print|help|remove.*|apportion.*|set as current.*|go)$/i;
// The reconciliation wizard is walked step by step by its own module (bankrec_windows.mjs).
const NOT_PRESSED_EQUATES = /delete|remove|setcurrent|apportion|moveaccount|^\?reconcile$/i;

// Brings a window into the state where everything it offers shows: the account form shows its
// distribution tab for a distribution account and its bank button for a cash account.
const PREPARE = [
  { title: /GL Account/, acts: [{ check: '?GLM:DISTRIBUTION' }, { radio: '?AccountType:Cash' }] },
];

const windowType = (title) => title.replace(/\s*\(.*\)\s*$/, '').replace(/^(Adding|Changing|Deleting|Viewing?)\s+/i, '').trim();

export class WindowCrawl {
  constructor(page, artefacts) {
    this.page = page;
    this.artefacts = artefacts;
    this.seen = new Set();
    this.problems = [];
    this.windows = 0;
  }

  async topId() {
    return this.page.evaluate(() => document.querySelector('#desktop .window.top')?.dataset.window || '');
  }

  // Opens each menu procedure in turn and looks at what it shows.
  async everyMenuProcedure(procedures) {
    for (const procedure of procedures) {
      const before = await this.topId();
      await this.page.click(`#menu button[data-procedure="${procedure}"]`);
      await settle(this.page);
      await this.lookAtWhatOpened(before, procedure, 1);
    }
  }

  // After a press: a new window is looked at and closed, a dialog kept and cancelled.
  async lookAtWhatOpened(before, name, depth) {
    if (await dialogBox(this.page).isVisible()) await this.cancelDialogs(name);
    const now = await this.topId();
    if (!now || now === before) return;
    await this.lookAt(name, depth);
    const gone = !(await this.page.locator(`#desktop .window[data-window="${now}"]`).count());
    await this.close(now, name);
    // A window that closed by itself (a report's progress window) may be followed by the report's dialog.
    if (gone) {
      await settle(this.page);
      if (await dialogBox(this.page).isVisible()) await this.cancelDialogs(name);
    }
  }

  async lookAt(name, depth) {
    const win = topWindow(this.page);
    const title = await win.getAttribute('data-title');
    const type = windowType(title);
    if (this.seen.has(type)) return;
    this.seen.add(type);
    ++this.windows;
    log(`window: ${title} (from ${name})`);
    await this.prepare(title);
    const id = await win.getAttribute('data-window');
    const tabs = await this.tabEquates(id);
    for (const tab of tabs.length ? tabs : [null]) {
      if (tab) await this.showTab(id, tab);
      const where = tab ? `${title} / ${tab.replace(/^\?Tab:/, '')}` : title;
      await this.checkWindow(id, where);
      if (depth < DEPTH) await this.pressEachButton(id, where, depth);
    }
  }

  async prepare(title) {
    for (const p of PREPARE.filter((x) => x.title.test(title))) {
      for (const a of p.acts) {
        const win = topWindow(this.page);
        const box = win.locator(`.ctl[data-equate="${a.check || a.radio}"] input`);
        if (!(await box.count()) || !(await box.isVisible()) || !(await box.isEnabled())) continue;
        if (a.check && (await box.isChecked())) continue;
        await box.click();
        await settle(this.page);
      }
    }
  }

  // The tabs of the window's sheets that are not inside another sheet, as their equates.
  async tabEquates(id) {
    return this.page.$$eval(`#desktop .window[data-window="${id}"] .ctl.sheet .tabs button`, (bs) =>
      bs.filter((b) => !b.hidden && !b.closest('.ctl.sheet').dataset.container).map((b) => b.dataset.equate));
  }

  async showTab(id, equate) {
    const button = this.page.locator(`#desktop .window[data-window="${id}"] .tabs button[data-equate="${equate}"]`);
    await settle(this.page);
    if (!(await button.isVisible())) return;
    // The procedure may take the tab back as the focus leaves the field it is on (one it wants
    // filled first, saying so): the message is cancelled and the tab asked for again.
    for (let attempt = 1; ; ++attempt) {
      if (await dialogBox(this.page).isVisible()) await this.cancelDialogs(`${equate} before the tab`);
      await button.click();
      await settle(this.page);
      if (await button.evaluate((b) => b.classList.contains('current'))) return;
      if (attempt === 3 || !(await dialogBox(this.page).isVisible()))
        throw new Error(`the tab ${equate} does not come to the front when clicked`);
    }
  }

  async checkWindow(id, where) {
    const win = this.page.locator(`#desktop .window[data-window="${id}"]`);
    const problems = await this.page.evaluate(windowProblems, id);
    // A window may close by itself while it is looked at: a report's progress window when the report is done.
    if (!(await win.count())) return log(`gone before it was looked at: ${where}`);
    for (const p of problems) this.problems.push(`${where}: ${p}`);
    log(problems.length ? `problems in ${where}:\n  ${problems.join('\n  ')}` : `ok: ${where} fits, nothing overlaps, no caption is cut`);
    try {
      await shoot(this.artefacts, win, where);
    } catch (e) {
      if (await win.count()) throw e;
      log(`gone before its photograph: ${where}`);
    }
  }

  async pressEachButton(id, where, depth) {
    const win = this.page.locator(`#desktop .window[data-window="${id}"]`);
    const buttons = await win.locator('button.ctl').evaluateAll((bs) => bs
      .filter((b) => b.getClientRects().length && !b.disabled)
      .map((b) => ({ equate: b.dataset.equate, caption: b.innerText.trim() })));
    for (const b of buttons) {
      if (NOT_PRESSED.test(b.caption) || NOT_PRESSED_EQUATES.test(b.equate)) continue;
      const button = win.locator(`button.ctl[data-equate="${b.equate}"]`);
      if (!(await button.isVisible()) || !(await button.isEnabled())) continue;
      // Whatever still stands over this window (a message, a window the last button's answer opened)
      // is looked at and closed first: until then this window takes no click.
      if (await win.evaluate((el) => el.inert) || (await dialogBox(this.page).isVisible()))
        await this.lookAtWhatOpened(id, `${where} (over it)`, depth + 1);
      await button.click();
      await settle(this.page);
      await this.lookAtWhatOpened(id, `${where} / ${b.caption || b.equate}`, depth + 1);
    }
  }

  // Keeps each dialog that shows and cancels it (the least a user can answer).
  async cancelDialogs(name) {
    for (let i = 0; i < 5; ++i) {
      await settle(this.page);
      if (!(await dialogBox(this.page).isVisible())) return;
      const dialog = dialogBox(this.page);
      const kind = await dialog.getAttribute('data-kind');
      await shoot(this.artefacts, dialog, `${name} ${kind}`);
      const buttons = await dialog.locator('.buttons button').allInnerTexts();
      const cancel = ['Cancel', 'No', 'Close', 'OK'].find((t) => buttons.includes(t));
      if (cancel) await dialog.locator('.buttons button', { hasText: new RegExp(`^${cancel}$`) }).first().click();
      else await this.page.keyboard.press('Escape');
      await settle(this.page);
    }
  }

  // Closes the window as a user leaves it without saving, saying yes to leaving.
  async close(id, name) {
    const win = windowWithId(this.page, id);
    // Whatever the last act brought shows first: a message in front of the window takes the click
    // meant for its Cancel, and a window opened over it leaves it taking none.
    await settle(this.page);
    if (await dialogBox(this.page).isVisible()) await this.cancelDialogs(`${name} before closing`);
    if ((await this.topId()) !== id && (await win.count())) await this.lookAtWhatOpened(id, `${name} (over it)`, DEPTH);
    if (!(await win.count())) return;
    const cancel = win.locator('button.ctl:visible', { hasText: /^(Cancel|Close)$/ });
    if (await cancel.count()) await cancel.first().click();
    else await win.locator('.closebox').click();
    // Until the window is gone, each message that shows is answered: the closing question.
    for (let i = 0; i < 8; ++i) {
      await settle(this.page);
      if (!(await win.count()) || !(await dialogBox(this.page).isVisible())) break;
      const dialog = dialogBox(this.page);
      await shoot(this.artefacts, dialog, `${name} closing message`);
      const buttons = await dialog.locator('.buttons button').allInnerTexts();
      // Leaving without saving: "No" to "Save changes?", else yes to the question whether to leave.
      const unsaved = /^Save changes\?/.test(await dialog.locator('.body').innerText()) && buttons.includes('No');
      const leave = unsaved ? 'No' : ['Yes', 'OK'].find((t) => buttons.includes(t)) || buttons[0];
      if (!leave) break;
      await dialog.locator('.buttons button', { hasText: new RegExp(`^${leave}$`) }).first().click();
    }
    await this.page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), id,
      { timeout: HOST_ANSWER_MS });
  }
}
