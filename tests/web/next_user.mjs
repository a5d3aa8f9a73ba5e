// Another user signing in at the same page starts afresh. Once the last user has signed out of a
// company of several (the demo group's, added now), the page holds nothing of theirs: no name, no
// company offered, not even when the host's answer to a wait the page made before the sign-out
// reaches it only afterwards, and the host tells the page no more than it tells a fresh one; the
// next user who gives their name and password with Enter is offered the companies to choose from,
// never put into the last user's. The page shows none of the last user's menu while it reads the
// new user's (the last user's favourites among it), then the new user's own, as the host has it.
// The new session's host counts anew (its first notices bear numbers the last session's already
// had): its help notice shows as the last user's did, and the page still says when it has drawn the
// host's answer to what the new user did.
//
//     await theNextUser(page, artefacts, { signOut, addCompanies, lastUser, user, password });
//     // last: it leaves `user` signed in to the demo company; both users have `password`
import { HOST_ANSWER_MS, PASSWORD_CHECK_MS, check, log, pressButton, settle, topWindow } from './page_acts.mjs';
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

const COMPANIES = 'DEMO,EQUIP,PROP';

// Name and password given, then Enter; once the password is found right the page offers the
// companies (or, wrongly, signs straight in).
async function signInWithEnter(page, user, password) {
  await page.fill('#signin-user', user);
  await page.fill('#signin-password', password);
  await page.press('#signin-password', 'Enter');
  await page.waitForSelector('#app:not([hidden]), #signin-company-list:not([hidden])', { timeout: PASSWORD_CHECK_MS });
}

async function companiesOffered(page) {
  if (!(await page.isVisible('#signin-company-list'))) return '';
  return (await page.locator('#signin-company-list option').evaluateAll((os) => os.map((o) => o.value))).join(',');
}

async function chooseCompany(page, company) {
  await page.selectOption('#signin-company-list', company);
  await page.click('#signin-button');
}

// Until the last user signs out, the page's waits for the host's next state are answered as the
// host answers them. The one out as the sign-out is asked for is answered late, as a reply on its
// way is on a busy machine: with the state the host had just before the sign-out reached it, once
// the sign-in page shows. Resolves to that state, once given.
async function lastStateAnsweredLate(page) {
  let signingOut;
  const signOutAsked = new Promise((resolve) => { signingOut = resolve; });
  let inHand;
  const stateInHand = new Promise((resolve) => { inHand = resolve; });
  let given;
  const late = new Promise((resolve) => { given = resolve; });
  const isState = (url) => url.pathname === '/api/state';
  const isSignOut = (url) => url.pathname === '/api/signout';
  await page.route(isState, async (route) => {
    const answered = route.fetch({ timeout: 0 }).then((response) => response, () => null);
    const response = await Promise.race([answered, signOutAsked.then(() => undefined)]);
    if (response) return route.fulfill({ response });
    if (response === null) return route.abort();
    const now = new URL(route.request().url());
    now.searchParams.set('since', '0');
    const state = await route.fetch({ url: now.toString() });
    inHand();
    await page.waitForSelector('#signin:not([hidden])', { timeout: HOST_ANSWER_MS });
    await route.fulfill({ response: state });
    given(await state.json());
  });
  await page.route(isSignOut, async (route) => {
    signingOut();
    await stateInHand;
    await route.continue();
  });
  return {
    late,
    done: () => Promise.all([page.unroute(isState), page.unroute(isSignOut)]),
  };
}

// What the sign-in page holds of anyone, and what the host tells it, once the page has settled:
// no wait on the host is still out, nor any read of its own.
async function signInPageHolds(page) {
  await page.waitForFunction(() => (document.body.dataset.polling || '0') === '0' && (document.body.dataset.pending || '0') === '0',
    null, { timeout: HOST_ANSWER_MS });
  return page.evaluate(async () => {
    const value = (id) => document.getElementById(id).value;
    const list = document.getElementById('signin-company-list');
    const session = await (await fetch('/api/session', { credentials: 'same-origin' })).json();
    return {
      user: value('signin-user'), password: value('signin-password'), company: value('signin-company'),
      offered: [...list.options].map((o) => o.value).join(','), listShown: !list.hidden,
      who: document.getElementById('who').textContent, session: JSON.stringify(session),
    };
  });
}

// The last user signs in again, to another company of the group, and out.
async function lastUserInAnotherCompany(page, signOut, lastUser, password) {
  await signInWithEnter(page, lastUser, password);
  const offered = await companiesOffered(page);
  check(offered === COMPANIES, `${lastUser} is offered the group's companies once the password is right (${offered || 'none'})`);
  const lastState = await lastStateAnsweredLate(page);
  await chooseCompany(page, 'EQUIP');
  await page.waitForSelector('#menu button', { timeout: PASSWORD_CHECK_MS });
  const session = await page.evaluate(async () => (await fetch('/api/session', { credentials: 'same-origin' })).json());
  check(session.user === lastUser && session.company === 'EQUIP', `${lastUser} works in EQUIP (${JSON.stringify(session)})`);
  await signOut();
  const late = await lastState.late;
  await lastState.done();
  check(late.top?.user === lastUser, `a state of ${lastUser}'s session reached the page after the sign-in page showed (${
    JSON.stringify(late.top)})`);
  const holds = await signInPageHolds(page);
  check(holds.user === '' && holds.password === '' && holds.company === '' && holds.offered === '' && !holds.listShown &&
    holds.who === '', `after ${lastUser} signed out the page holds nothing of theirs (${JSON.stringify(holds)})`);
  check(holds.session === '{"signedIn":false}', `the host tells the signed-out page nothing of ${lastUser} (${holds.session})`);
}

export async function theNextUser(page, artefacts, { signOut, addCompanies, lastUser, user, password }) {
  await helpNotice(page, artefacts, 'the last user');
  await signOut();
  addCompanies();
  await lastUserInAnotherCompany(page, signOut, lastUser, password);

  await signInWithEnter(page, user, password);
  const offered = await companiesOffered(page);
  check(offered === COMPANIES && !(await page.isVisible('#app')),
    `${user}, giving name and password with Enter, is offered the companies, not put into ${lastUser}'s (${offered || 'signed in'})`);
  log(`${user} is offered ${offered}`);

  // The new user's menu is held back until the page has been looked at.
  let reached;
  const held = new Promise((resolve) => { reached = resolve; });
  await page.route('**/api/menu', (route) => reached(route), { times: 1 });
  const asked = page.waitForRequest('**/api/menu', { timeout: PASSWORD_CHECK_MS });
  await chooseCompany(page, 'DEMO');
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
