// Where the keyboard's focus goes while a bookkeeper works at the batch desk: after OK on the
// batch form and after Esc on the line form it is on the window in front, on the control its
// procedure selected; Tab walks that window only (never the menu, nor a list behind it), and the
// windows behind take no key, so no Esc typed now closes the desk later.
//
//     await focusFollowsTheWindowInFront(page, artefacts);
import {
  HOST_ANSWER_MS, answerMessages, check, dialogBox, log, pressButton, settle, shoot, topWindow, typeInto,
  waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

// Whether the focus is on a control of the window in front; when not, where it is.
async function focusInFront(page) {
  return page.evaluate(() => {
    const top = document.querySelector('#desktop .window.top');
    const a = document.activeElement;
    if (top && a && a !== top && top.contains(a)) return '';
    const w = a?.closest('#desktop .window');
    return w ? `a control of "${w.dataset.title}"` : (a?.id ? `#${a.id}` : a?.tagName || 'nothing');
  });
}

async function expectFocusInFront(page, what) {
  const landed = await page.waitForFunction(() => {
    const top = document.querySelector('#desktop .window.top');
    const a = document.activeElement;
    return !!top && !!a && a !== top && top.contains(a);
  }, null, { timeout: HOST_ANSWER_MS }).then(() => '', () => focusInFront(page));
  check(landed === '', `${what}${landed ? ` (the focus is on ${landed})` : ''}`);
}

async function tabsStayInFront(page, times, what) {
  for (let i = 1; i <= times; ++i) {
    await page.keyboard.press('Tab');
    await settle(page);
    const where = await focusInFront(page);
    if (where) check(false, `${what}: Tab ${i} took the focus to ${where}`);
  }
  check(true, what);
}

export async function focusFollowsTheWindowInFront(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const deskId = await (await waitForTopWindow(page, /General Ledger Transactions/)).getAttribute('data-window');
  const desk = page.locator(`#desktop .window[data-window="${deskId}"]`);   // the desk, wherever it stands
  await expectFocusInFront(page, 'the batch desk has the focus when it opens');

  await pressButton(desk, /^\?INSERT:3$/);
  const batchForm = await waitForNewTopWindow(page, deskId, /Adding a GL Batch/);
  await typeInto(batchForm, /^\?GLB:DESCRIPTION$/, 'Focus Batch');
  await settle(page);
  await pressButton(batchForm, /^\?OK$/);
  await waitUntilOnTop(page, deskId);
  await expectFocusInFront(page, 'after OK on the batch form the focus is back on the batch desk');
  await tabsStayInFront(page, 6, 'Tab walks the batch desk, not the menu');

  await desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: 'Focus Batch' }).first().click();
  await settle(page);
  await pressButton(desk, /^\?INSERT$/);
  const entry = await waitForNewTopWindow(page, deskId, /Adding a Group of Transactions/);
  const entryId = await entry.getAttribute('data-window');
  check(await desk.evaluate((el) => el.inert), 'the batch desk behind the entry form takes no key and no click');
  await expectFocusInFront(page, 'the entry form has the focus when it opens');

  await pressButton(entry, /^\?INSERT$/);
  await waitForNewTopWindow(page, entryId, /Adding a Transaction/);
  await expectFocusInFront(page, 'the line form has the focus when it opens');
  await page.keyboard.press('Escape');
  await waitUntilOnTop(page, entryId);
  await shoot(artefacts, page.locator('body'), 'focus-after-esc-on-the-line-form');
  await expectFocusInFront(page, 'after Esc on the line form the focus is back on the entry form');
  await tabsStayInFront(page, 10, 'Tab walks the entry form, never the menu or the desk behind it');
  await page.keyboard.press('Escape');   // reaches the entry form, not the desk behind it

  // Each step waits until the host is done with the key or the press: the form has gone or asks
  // something.
  for (let i = 0; i < 5; ++i) {
    await settle(page);
    if (!(await page.locator(`#desktop .window[data-window="${entryId}"]`).count())) break;
    if (await dialogBox(page).isVisible()) await answerMessages(page, artefacts, 'focus-entry-closing');
    else if (await topWindow(page).getAttribute('data-window') === entryId) await pressButton(entry, /^\?CANCEL$/);
  }
  await waitUntilOnTop(page, deskId);
  await settle(page);
  check(await page.locator(`#desktop .window[data-window="${deskId}"]`).count() === 1,
    'the batch desk is still open: no key meant for the window in front reached it');
  await expectFocusInFront(page, 'the desk has the focus again once the entry form is gone');

  const id = await desk.getAttribute('data-window');
  await pressButton(desk, /^\?CLOSE$/);
  await answerMessages(page, artefacts, 'focus-desk-closing');
  await page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), id, { timeout: HOST_ANSWER_MS });
  log('the focus followed the window in front throughout');
}
