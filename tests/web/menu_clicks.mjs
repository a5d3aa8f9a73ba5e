// The main menu under the user's hand. A click on it made while a window closes is not lost: the
// page reads the menu again as a window closes (a list may have added a favourite), and drawing it
// anew under the click (the mouse down on one button, up on the button drawn in its place) lost it,
// so the procedure did not start. The window here closes while the mouse is held down on the menu, as
// a procedure's window closes by itself (a report's progress window when it is done): once with the
// menu read back as it was, once with a favourite the closing list added (which stays the user's).
//
//     await menuClicksAsWindowsClose(page, artefacts, offered);
import {
  HOST_ANSWER_MS, answerMessages, check, log, pressButton, settle, shoot, typeInto, waitForNewTopWindow, waitForTopWindow,
  waitUntilOnTop, windowWithId,
} from './page_acts.mjs';

const FISCAL = 'BROWSEGLFISCAL';
const ACCOUNTS = 'BROWSEGLMASTER';
export const REPORTS = 'BROWSEGLTRANSLIMITS';   // a report's list, whose sets can be made favourites
const FAVOURITE = 'Menu Click Favourite';

export const menuButton = (procedure) => `#menu button[data-procedure="${procedure}"]:not([data-favourite])`;
export const favourites = (page) => page.$$eval('#menu button[data-favourite]', (bs) => bs.map((b) => b.textContent));

// Opens the procedure's window from the menu; its id.
export async function opened(page, procedure) {
  await page.click(menuButton(procedure));
  const id = await (await waitForTopWindow(page, /./)).getAttribute('data-window');
  await settle(page);
  return id;
}

const gone = (page, id) => page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), id,
  { timeout: HOST_ANSWER_MS });

// Closes the window as the host would be asked by its close box, from the page, without the mouse.
async function closeFromThePage(page, id) {
  const taken = await page.evaluate(async (window) => {
    const res = await fetch('/api/act', { method: 'POST', credentials: 'same-origin',
      headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ window, type: 'close' }) });
    return (await res.json()).ok;
  }, Number(id));
  check(taken, 'the host takes the close of the window');
  await gone(page, id);
}

// Closes the window by its close box, answering what it asks.
export async function closeWindow(page, artefacts, id) {
  await windowWithId(page, id).locator('.closebox').click();
  await answerMessages(page, artefacts, 'menu click closing');
  await gone(page, id);
  await settle(page);
}

// Holds the mouse down on the procedure's menu button while window `id` closes and the page has read
// the menu again, then lets it go: the procedures the page started.
async function clickHeldWhileClosing(page, procedure, id) {
  const starts = [];
  const noteStart = (request) => { if (request.url().endsWith('/api/start')) starts.push(request.postDataJSON().procedure); };
  page.on('request', noteStart);
  await page.hover(menuButton(procedure));
  await page.mouse.down();
  await closeFromThePage(page, id);
  await settle(page);   // the menu has been read again and drawn
  await page.mouse.up();
  await settle(page);
  page.off('request', noteStart);
  return starts;
}

// A set of the report's list, made a favourite of the user's: the list's id, left open.
async function listWithANewFavourite(page, artefacts) {
  const listId = await opened(page, REPORTS);
  const list = windowWithId(page, listId);
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /./);
  await typeInto(form, /^\?GLL:ReportTitle$/, FAVOURITE);
  await settle(page);
  await pressButton(form, /^\?OK$/);
  await answerMessages(page, artefacts, 'menu favourite set');
  await waitUntilOnTop(page, listId);
  await list.locator('.ctl.list tbody tr', { hasText: FAVOURITE }).first().click();
  await settle(page);
  await pressButton(list, /^\?Favorite$/);
  await answerMessages(page, artefacts, 'menu favourite added');
  return listId;
}

export async function menuClicksAsWindowsClose(page, artefacts, offered) {
  const missing = [FISCAL, ACCOUNTS, REPORTS].filter((p) => !offered.includes(p));
  if (missing.length) {
    log(`skipped: menu clicks as windows close (${missing.join(', ')} not on the menu)`);
    return;
  }
  const cases = [
    { what: 'the menu read back as it was', held: ACCOUNTS, open: () => opened(page, FISCAL) },
    { what: 'a favourite the closing list added', held: FISCAL, open: () => listWithANewFavourite(page, artefacts) },
  ];
  for (const { what, held, open } of cases) {
    const starts = await clickHeldWhileClosing(page, held, await open());
    check(starts.length === 1 && starts[0] === held,
      `a click on the menu made while a window closes, ${what}, starts its procedure (${starts.join(', ') || 'none started'})`);
    const window = await waitForTopWindow(page, /./);
    await shoot(artefacts, window, `menu click as a window closes ${held}`);
    await closeWindow(page, artefacts, await window.getAttribute('data-window'));
  }
  const shown = await favourites(page);
  check(shown.length === 1 && shown[0].includes(FAVOURITE), `the favourite the list added is on the menu (${shown.join(', ')})`);
}
