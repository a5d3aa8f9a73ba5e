// The ledger's browser client: sign-in, the main menu, the top bar, and every open window drawn from
// the window model the host serves (GET /api/state), kept current by long polling. What the user
// does goes back as acts (POST /api/act) that the host turns into the same events its test driver
// sends. Windows are drawn by windows.js, dialogs by dialogs.js.
'use strict';

import { renderDialog } from './dialogs.js';
import { forgetFiles, showFiles } from './files.js';
import { api, counted, forgetTaken, notice, onSignedOut, send, signOut } from './net.js';
import { renderWindows } from './windows.js';

const $ = (id) => document.getElementById(id);

let version = 0;
let polling = false;
let lastNotice = 0;
let windowsOpen = 0;
// The sessions the page has left, counted as the sign-in page shows: what the host answers a
// request made before (a wait still out as the user signed out, a menu still being read) is the
// last user's and is not drawn.
let sessionsLeft = 0;

// ---- sign-in and menu --------------------------------------------------------------------------

// The sign-in page, with the reason the session ended when there is one (taken over, ended). It
// holds nothing of the last user's, as a fresh page: no name, and no company offered before the next
// user's password has been found right.
function showSignIn(reason) {
  ++sessionsLeft;
  clearSignInForm();
  $('signin-refusal').textContent = typeof reason === 'string' ? reason : '';
  $('who').textContent = '';
  $('period').textContent = '';
  notice('');
  polling = false;
  // The next user to sign in starts afresh, in a session whose host counts its notices and versions
  // anew, and sees their own menu, never this one's.
  forgetFiles();
  forgetTaken();
  delete document.body.dataset.version;
  lastNotice = 0;
  windowsOpen = 0;
  $('menu').replaceChildren();
  $('app').hidden = true;
  $('modal').hidden = true;
  $('signin').hidden = false;
  $('signin-user').focus();
}
onSignedOut(showSignIn);

// The top bar shows who works in which company and the current period, as the host has them now.
function showTopBar(top) {
  if (!top || !top.user) return;
  $('who').textContent = `${top.user} — ${top.companyName || top.company}`;
  $('period').textContent = top.period ? `Current period: ${top.period}` : '';
}

async function showApp(session) {
  $('signin').hidden = true;
  $('app').hidden = false;
  showTopBar({ user: session.user, company: session.company, companyName: session.companyName, period: session.period });
  await showMenu();
  version = 0;
  if (!polling) poll();
}

// The menu: the procedures by group, then the user's favourite reports (read again whenever a
// window closes, as a list may just have added one). Read again, it keeps each heading and button
// it still has where they stand: a button drawn anew under a click the user is making on it (the
// mouse down on one button, up on its replacement) would lose the click.
async function showMenu() {
  const madeIn = sessionsLeft;
  const menu = await api('GET', '/api/menu');
  if (madeIn !== sessionsLeft) return;
  const nav = $('menu');
  placeInOrder(nav, menuNodes(menu, nav));
}

// The menu's headings and buttons, those `nav` shows already kept (each told by what it shows and
// starts).
function menuNodes(menu, nav) {
  const shown = new Map([...nav.children].map((node) => [node.dataset.key, node]));
  const kept = (key, made) => {
    const node = shown.get(key) || made();
    shown.delete(key);
    node.dataset.key = key;
    return node;
  };
  const nodes = [];
  let group = null;
  for (const entry of menu) {
    if (entry.group !== group) {
      group = entry.group;
      nodes.push(kept(JSON.stringify({ heading: group }), () => menuHeading(entry.group)));
    }
    nodes.push(kept(JSON.stringify(entry), () => menuButton(entry)));
  }
  if (menu.length === 0) nodes.push(document.createTextNode('No procedures are available.'));
  return nodes;
}

// Makes `nodes` the children of `parent`, moving only those out of place.
function placeInOrder(parent, nodes) {
  const staying = new Set(nodes);
  for (const node of [...parent.childNodes]) if (!staying.has(node)) node.remove();
  nodes.forEach((node, i) => {
    if (parent.childNodes[i] !== node) parent.insertBefore(node, parent.childNodes[i] || null);
  });
}

function menuHeading(group) {
  const h = document.createElement('h2');
  h.textContent = group;
  return h;
}

function menuButton(entry) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = entry.caption;
  b.dataset.procedure = entry.procedure;
  const start = { procedure: entry.procedure };
  if (entry.favourite) {
    b.dataset.favourite = entry.favourite;
    start.favourite = entry.favourite;
  }
  b.addEventListener('click', async () => {
    const answer = await send('/api/start', start);
    notice(answer.ok ? '' : answer.refusal);
  });
  return b;
}

function clearSignInForm() {
  $('signin-form').reset();
  const list = $('signin-company-list');
  list.replaceChildren();
  list.hidden = true;
  $('signin-company').hidden = false;
  $('signin-takeover').hidden = true;
}

// The companies the server offers once the password is right: a list to pick from in place of the
// typed identifier, the password kept so that picking and signing in is all that is left to do.
function offerCompanies(companies, password) {
  const list = $('signin-company-list');
  list.replaceChildren(...companies.map((c) => {
    const option = document.createElement('option');
    option.value = c.id;
    option.textContent = c.name ? `${c.id} - ${c.name}` : c.id;
    return option;
  }));
  $('signin-company').hidden = true;
  list.hidden = false;
  $('signin-password').value = password;
  list.focus();
}

async function start() {
  // A user signed in in another browser is offered the session: the same sign-in again, taking it over.
  let offered = null;
  const signIn = async (given) => {
    $('signin-refusal').textContent = '';
    $('signin-takeover').hidden = true;
    offered = null;
    const answer = await api('POST', '/api/signin', given);
    if (!answer.ok) {
      $('signin-refusal').textContent = answer.refusal;
      if (answer.companies) offerCompanies(answer.companies, given.password);
      if (answer.takeOver) {
        offered = { ...given, takeOver: true };
        $('signin-takeover').hidden = false;
      }
      return;
    }
    showApp(await api('GET', '/api/session'));
  };
  $('signin-form').addEventListener('submit', async (ev) => {
    ev.preventDefault();
    const list = $('signin-company-list');
    const company = list.hidden ? $('signin-company').value : list.value;
    const given = { user: $('signin-user').value, password: $('signin-password').value, company };
    $('signin-password').value = '';
    await signIn(given);
  });
  $('signin-takeover').addEventListener('click', async () => {
    if (offered) await signIn(offered);
  });
  $('signout').addEventListener('click', async () => {
    const answer = await signOut();
    if (answer.ok) showSignIn();
    else notice(answer.refusal);
  });
  const session = await api('GET', '/api/session');
  if (session.signedIn) showApp(session);
  else showSignIn();
}

// ---- keeping current ----------------------------------------------------------------------------

// While the page waits on the host's next state, data-polling counts its waits (a sign-out's last
// wait may still be out when the next user signs in).
let waits = 0;
async function poll() {
  polling = true;
  const madeIn = sessionsLeft;
  document.body.dataset.polling = ++waits;
  try {
    while (polling && madeIn === sessionsLeft) {
      try {
        const state = await api('GET', `/api/state?since=${version}`);
        if (madeIn !== sessionsLeft) return;
        version = state.version;
        render(state);
      } catch (e) {
        if (e.message === 'signed out') return;
        await new Promise((r) => setTimeout(r, 1000));
      }
    }
  } finally {
    document.body.dataset.polling = --waits;
  }
}

function render(state) {
  // Read as the page's own request, so that the page is drawn once the menu is current too.
  if (state.windows.length < windowsOpen) counted(showMenu()).catch(() => {});
  windowsOpen = state.windows.length;
  renderWindows(state.windows);
  renderDialog(state.dialogs);   // after the windows: a closing dialog gives the focus to their latest state
  showTopBar(state.top);
  showFiles(state.files);
  document.body.dataset.version = state.version;
  document.body.dataset.busy = state.busy ? 'busy' : '';   // a procedure is still at work on an act
  for (const n of state.notices) {
    if (n.id <= lastNotice) continue;
    lastNotice = n.id;
    if (n.kind === 'help') notice(n.text);
  }
}

document.addEventListener('DOMContentLoaded', start);
