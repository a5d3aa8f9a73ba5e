// Another user signing in at the same page starts afresh. The page shows none of the last user's
// menu while it reads the new user's (the last user's favourites among it), then the new user's own,
// as the host has it. The new session's host counts anew (its first notices bear numbers the last
// session's already had): its help notice shows as the last user's did, and the page still says when
// it has drawn the host's answer to what the new user did.
//
//     await theNextUser(page, artefacts, signOut, user, password);   // last: it leaves `user` signed in
import { HOST_ANSWER_MS, PASSWORD_CHECK_MS, check, pressButton, settle, topWindow } from './page_acts.mjs';
import { REPORTS, closeWindow, favourites, opened } from './menu_clicks.mjs';

const NO_HELP = 'No help is installed for this window.';

// Asks for the help of the report list, whose help page this installation does not have: the
// notice says so once the page has drawn the host's answer.
async function helpNotice(page, artefacts, who) {
  const id = await opened(page, REPORTS);
  await pressButton(topWindow(page), /^\?Help$/);
  await settle(page);
  const told = await page.locator('#notice').textContent();
  check(told === NO_HELP, `${who} is told the list has no help ("${told}")`);
  await closeWindow(page, artefacts, id);
}

const menuOf = (entries) => entries.map((e) => `${e.procedure}${e.favourite ? ` ${e.favourite}` : ''}`).join(', ');

export async function theNextUser(page, artefacts, signOut, user, password) {
  await helpNotice(page, artefacts, 'the last user');
  await signOut();

  // The new user's menu is held back until the page has been looked at.
  let reached;
  const held = new Promise((resolve) => { reached = resolve; });
  await page.route('**/api/menu', (route) => reached(route), { times: 1 });
  const asked = page.waitForRequest('**/api/menu', { timeout: PASSWORD_CHECK_MS });
  await page.fill('#signin-user', user);
  await page.fill('#signin-password', password);
  await page.click('#signin-button');
  await asked;
  const route = await held;
  const left = await page.$$eval('#menu button', (bs) => bs.map((b) => b.textContent));
  check(left.length === 0, `while ${user}'s menu is read, none of the last user's shows (${left.join(', ') || 'none'})`);
  await route.continue();

  await page.waitForSelector('#menu button', { timeout: HOST_ANSWER_MS });
  await settle(page);
  const own = await page.evaluate(async () => (await fetch('/api/menu', { credentials: 'same-origin' })).json());
  const drawn = await page.$$eval('#menu button', (bs) => bs.map((b) => ({ ...b.dataset })));
  check(menuOf(drawn) === menuOf(own), `${user}'s menu is drawn as the host has it (${drawn.length} buttons, ${own.length} entries)`);
  const theirs = await favourites(page);
  check(theirs.length === 0, `${user}'s menu has none of the last user's favourites (${theirs.join(', ') || 'none'})`);

  await helpNotice(page, artefacts, user);
}
