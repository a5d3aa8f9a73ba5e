// Talking to the host: JSON requests, the user's acts on windows in the order they were made, and
// the notice bar that shows what the host refused.
'use strict';

const $ = (id) => document.getElementById(id);

let signedOutHandler = () => {};
export function onSignedOut(handler) { signedOutHandler = handler; }
export function signedOut() { signedOutHandler(); }

// The sessions the user has left by signing out, and whether they are signing out now: the requests
// still out then (the long poll among them) are answered that there is no session, which is no news
// to the user who ended it and no refusal to show them.
let sessionsLeft = 0;
let leaving = false;

export async function api(method, path, body, { signingOut = false } = {}) {
  const options = { method, credentials: 'same-origin', headers: {} };
  if (body !== undefined) {
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  const madeIn = sessionsLeft;
  const res = await fetch(path, options);
  if (res.status === 401) {
    const answer = await res.json().catch(() => ({}));
    if (signingOut || (!leaving && madeIn === sessionsLeft)) signedOutHandler(answer.refusal);
    throw new Error('signed out');
  }
  return res.json();
}

// Signs the user out at their own asking; the host's answer.
export async function signOut() {
  leaving = true;
  try {
    const answer = await api('POST', '/api/signout', {}, { signingOut: true });
    if (answer.ok) ++sessionsLeft;
    return answer;
  } finally {
    leaving = false;
  }
}

// Counts the acts and answers the host has taken or refused (data-acts) and keeps the host's
// version once it took the last (data-taken): the state at that version or later says whether a
// procedure is still busy with it (data-busy).
let taken = 0;
function noteTaken(answer) {
  document.body.dataset.acts = ++taken;
  if (answer.version !== undefined) document.body.dataset.taken = answer.version;
}

// A new session's host counts its versions from the start: the last session's say nothing of it.
export function forgetTaken() {
  delete document.body.dataset.taken;
}

// Counts the acts, answers and starts not yet answered, and the page's own reads of what it draws
// (the menu), from the moment they are made (data-pending).
let pending = 0;
export function counted(promise) {
  document.body.dataset.pending = ++pending;
  return promise.finally(() => { document.body.dataset.pending = --pending; });
}

async function post(path, body) {
  const answer = await api('POST', path, body);
  noteTaken(answer);
  return answer;
}

// Posts an answer to a dialog or a start of a procedure.
export function send(path, body) {
  return counted(post(path, body));
}

export function notice(text) {
  $('notice').textContent = text || '';
}

// Called with the window's id after an act was refused, so the window can give its field the focus
// back.
let refusedHandler = () => {};
export function onRefused(handler) { refusedHandler = handler; }

// Acts go to the host one after another, in the order the user did them (a text typed before a
// button is pressed reaches the window first), whatever connections the browser uses. An act that
// is taken clears the notice of an earlier refusal; a click on a control that takes none (hidden,
// disabled, a tab header not shown) is refused with nothing to say, and changes nothing, as at a desk.
let actChain = Promise.resolve();

export function act(windowId, a) {
  a.window = windowId;
  const sent = counted(actChain.then(async () => {
    const answer = await post('/api/act', a);
    if (answer.ok) {
      notice('');
    } else {
      if (answer.refusal) notice(answer.refusal);
      refusedHandler(windowId);
    }
    return answer.ok;
  }));
  actChain = sent.catch(() => false);
  return sent;
}
