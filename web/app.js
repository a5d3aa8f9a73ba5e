// The ledger's browser client: sign-in, the main menu, and every open window drawn from the
// window model the host serves (GET /api/state), kept current by long polling. What the user does
// goes back as acts (POST /api/act) that the host turns into the same events its test driver sends.
//
// Geometry: a window and its controls are placed in dialog units. One unit across is 1.75 pixels
// and one unit down 1.875 pixels (a quarter of the average character width and an eighth of the
// character height of the 8-point font the windows were designed with).
'use strict';

const DLU_X = 1.75;
const DLU_Y = 1.875;
const TITLE_HEIGHT = 20;

const Key = {
  MouseLeft: 1, MouseRight: 2, MouseLeft2: 7, Tab: 9, Enter: 13, Esc: 27,
  PgUp: 33, PgDn: 34, End: 35, Home: 36, Up: 38, Down: 40, Insert: 45, Delete: 46,
  F1: 112, Shift: 256, Ctrl: 512, Alt: 1024, Quote: 222,
};

const $ = (id) => document.getElementById(id);

let version = 0;
let polling = false;
let lastState = null;
const drawn = new Map();        // window id -> {el, client, controls: Map(control id -> element), focus}
let shownDialog = 0;
let lastNotice = 0;

// ---- requests --------------------------------------------------------------------------------

async function api(method, path, body) {
  const options = { method, credentials: 'same-origin', headers: {} };
  if (body !== undefined) {
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  const res = await fetch(path, options);
  if (res.status === 401) {
    showSignIn();
    throw new Error('signed out');
  }
  return res.json();
}

// Acts go to the host one after another, in the order the user did them (a text typed before a
// button is pressed reaches the window first), whatever connections the browser uses.
let actChain = Promise.resolve();

function act(windowId, a) {
  a.window = windowId;
  const sent = actChain.then(async () => {
    const answer = await api('POST', '/api/act', a);
    if (!answer.ok) notice(answer.refusal);
    return answer.ok;
  });
  actChain = sent.catch(() => false);
  return sent;
}

function notice(text) {
  $('notice').textContent = text || '';
}

// ---- sign-in and menu --------------------------------------------------------------------------

function showSignIn() {
  polling = false;
  $('app').hidden = true;
  $('modal').hidden = true;
  $('signin').hidden = false;
  $('signin-user').focus();
}

async function showApp(session) {
  $('signin').hidden = true;
  $('app').hidden = false;
  $('who').textContent = `${session.user} — ${session.companyName || session.company}` +
    (session.period ? ` — ${session.period}` : '');
  const menu = await api('GET', '/api/menu');
  const nav = $('menu');
  nav.replaceChildren();
  let group = null;
  for (const entry of menu) {
    if (entry.group !== group) {
      group = entry.group;
      const h = document.createElement('h2');
      h.textContent = group;
      nav.append(h);
    }
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = entry.caption;
    b.dataset.procedure = entry.procedure;
    b.addEventListener('click', async () => {
      const answer = await api('POST', '/api/start', { procedure: entry.procedure });
      if (!answer.ok) notice(answer.refusal);
    });
    nav.append(b);
  }
  if (menu.length === 0) nav.textContent = 'No procedures are available.';
  version = 0;
  if (!polling) poll();
}

async function start() {
  $('signin-form').addEventListener('submit', async (ev) => {
    ev.preventDefault();
    $('signin-refusal').textContent = '';
    const answer = await api('POST', '/api/signin', {
      user: $('signin-user').value, password: $('signin-password').value, company: $('signin-company').value,
    });
    $('signin-password').value = '';
    if (!answer.ok) {
      $('signin-refusal').textContent = answer.refusal;
      return;
    }
    showApp(await api('GET', '/api/session'));
  });
  $('signout').addEventListener('click', async () => {
    const answer = await api('POST', '/api/signout', {});
    if (answer.ok) showSignIn();
    else notice(answer.refusal);
  });
  const session = await api('GET', '/api/session');
  if (session.signedIn) showApp(session);
  else showSignIn();
}

// ---- keeping current ----------------------------------------------------------------------------

async function poll() {
  polling = true;
  while (polling) {
    try {
      const state = await api('GET', `/api/state?since=${version}`);
      version = state.version;
      render(state);
    } catch (e) {
      if (e.message === 'signed out') return;
      await new Promise((r) => setTimeout(r, 1000));
    }
  }
}

function render(state) {
  lastState = state;
  const desktop = $('desktop');
  const open = new Set(state.windows.map((w) => w.id));
  for (const [id, d] of drawn) {
    if (!open.has(id)) {
      d.el.remove();
      drawn.delete(id);
    }
  }
  state.windows.forEach((w, i) => {
    let d = drawn.get(w.id);
    if (!d) {
      d = createWindow(w, i);
      drawn.set(w.id, d);
      desktop.append(d.el);
    }
    updateWindow(d, w, i === state.windows.length - 1);
  });
  document.body.dataset.version = state.version;
  renderDialog(state.dialogs);
  for (const n of state.notices) {
    if (n.id <= lastNotice) continue;
    lastNotice = n.id;
    if (n.kind === 'help') notice(`Help: ${n.topic || n.file || 'contents'}`);
  }
}

// ---- windows --------------------------------------------------------------------------------------

function px(r) {
  return { left: r.x * DLU_X, top: r.y * DLU_Y, width: r.w * DLU_X, height: r.h * DLU_Y };
}

function place(el, r) {
  const p = px(r);
  el.style.left = `${p.left}px`;
  el.style.top = `${p.top}px`;
  el.style.width = `${p.width}px`;
  el.style.height = `${p.height}px`;
}

function createWindow(w, index) {
  const el = document.createElement('section');
  el.className = 'window';
  el.dataset.window = w.id;
  const bar = document.createElement('div');
  bar.className = 'titlebar';
  const title = document.createElement('span');
  title.className = 'title';
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'closebox';
  close.textContent = '×';
  close.title = 'Close';
  close.addEventListener('click', () => act(w.id, { type: 'close' }));
  bar.append(title, close);
  const client = document.createElement('div');
  client.className = 'client';
  el.append(bar, client);
  el.addEventListener('keydown', (ev) => onWindowKey(w.id, ev));
  // Windows that open at the same place cascade, as they would on a desktop.
  const offset = 16 * index;
  el.style.left = `${(w.at.x || 0) * DLU_X + 8 + offset}px`;
  el.style.top = `${(w.at.y || 0) * DLU_Y + 8 + offset}px`;
  return { el, title, client, controls: new Map(), focus: 0, id: w.id };
}

// Controls built without a place (no size) are laid out in rows: a prompt and the control after it
// share a row, a window's own buttons line up at the bottom, and the controls of each tab start again
// at the top of their sheet.
const TAB_STRIP_DLU = 10;
const FLOW_SIZE = {
  prompt: [70, 10], entry: [120, 12], text: [200, 40], button: [50, 14], check: [150, 10], radio: [150, 10],
  option: [200, 30], group: [200, 30], list: [320, 110], droplist: [120, 12], combo: [120, 12], spin: [60, 12],
  sheet: [360, 230], progress: [200, 10], image: [100, 60], box: [200, 30], line: [200, 1], string: [150, 10],
};
function layoutUnplaced(w) {
  const unplaced = (c) => !c.at || (!c.at.w && !c.at.h);
  if (!w.controls.some(unplaced)) return;
  const children = new Map();
  for (const c of w.controls) {
    const key = c.parent || 0;
    if (!children.has(key)) children.set(key, []);
    children.get(key).push(c);
  }
  const containers = new Set(['group', 'option', 'box', 'panel']);
  // Lays out the unplaced children of `parentId` from (x, y); answers the bottom of what it placed.
  const flow = (parentId, x, y) => {
    let bottom = y, pendingPrompt = null;
    for (const c of children.get(parentId) || []) {
      if (c.kind === 'tab' || c.kind === 'item') continue;
      if (!unplaced(c)) { bottom = Math.max(bottom, c.at.y + c.at.h); continue; }
      if (c.kind === 'button' && !parentId) continue;   // the window's buttons go at the bottom
      const [cw, ch] = FLOW_SIZE[c.kind] || [120, 12];
      if (c.kind === 'sheet') {
        const top = bottom + TAB_STRIP_DLU;   // the tab strip stands above the sheet
        let deepest = top + 18;
        for (const t of children.get(c.id) || []) deepest = Math.max(deepest, flow(t.id, x + 8, top + 18));
        c.at = { x, y: top, w: cw, h: Math.max(ch, deepest - top + 8) };
        bottom = c.at.y + c.at.h + 4;
        pendingPrompt = null;
        continue;
      }
      if (containers.has(c.kind)) {
        const inner = flow(c.id, x + 6, bottom + 10);
        c.at = { x, y: bottom, w: cw, h: Math.max(ch, inner - bottom + 6) };
        bottom = c.at.y + c.at.h + 4;
        pendingPrompt = null;
        continue;
      }
      if (pendingPrompt && c.kind !== 'prompt') {
        c.at = { x: x + 76, y: pendingPrompt.y, w: cw, h: ch };
        bottom = Math.max(bottom, pendingPrompt.y + ch + 4);
        pendingPrompt = null;
        continue;
      }
      c.at = { x, y: bottom, w: cw, h: ch };
      pendingPrompt = c.kind === 'prompt' ? c.at : null;
      bottom = c.at.y + ch + 4;
    }
    return bottom;
  };
  const bottom = flow(0, 8, 6);
  let left = 8;
  for (const b of children.get(0) || []) {
    if (b.kind !== 'button' || !unplaced(b)) continue;
    const [bw, bh] = FLOW_SIZE.button;
    b.at = { x: left, y: bottom + 6, w: bw, h: bh };
    left += bw + 4;
  }
}

function updateWindow(d, w, top) {
  layoutUnplaced(w);
  d.model = w;
  d.el.classList.toggle('top', top);
  d.el.classList.toggle('busy', !!w.busy);
  d.el.dataset.title = w.title;
  d.title.textContent = w.title;
  let width = w.at.w, height = w.at.h;
  for (const c of w.controls) {   // a window without a size takes its controls' extent
    width = Math.max(width, c.at.x + c.at.w + 4);
    height = Math.max(height, c.at.y + c.at.h + 4);
  }
  d.el.style.width = `${width * DLU_X + 2}px`;
  d.client.style.height = `${height * DLU_Y}px`;
  d.el.style.height = `${height * DLU_Y + TITLE_HEIGHT + 2}px`;
  d.el.style.zIndex = top ? 20 : 10;

  const byId = new Map(w.controls.map((c) => [c.id, c]));
  for (const c of w.controls) {
    if (c.kind === 'tab' || c.kind === 'item') continue;   // tabs draw with their sheet; menu items have no place
    let el = d.controls.get(c.id);
    if (!el || el.dataset.kind !== c.kind) {
      if (el) el.remove();
      el = createControl(d, c);
      d.controls.set(c.id, el);
      d.client.append(el);
    }
    updateControl(d, el, c, w, byId);
  }
  if (top && w.focus !== d.focus) {
    d.focus = w.focus;
    const el = d.controls.get(w.focus);
    const target = el ? (isInputLike(el) ? el : focusTarget(el)) : null;
    if (target && $('modal').hidden && document.activeElement !== target) {
      programmaticFocus = true;
      target.focus();
      programmaticFocus = false;
    }
  }
}

let programmaticFocus = false;

function isInputLike(el) {
  return ['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON'].includes(el.tagName);
}

function focusTarget(el) {
  return el.querySelector('input, select, textarea, button, [tabindex]') || el;
}

function colourOf(c, el) {
  if (c.colours && c.colours.fg) el.style.color = c.colours.fg;
  if (c.colours && c.colours.bg) el.style.background = c.colours.bg;
}

function keyCode(ev) {
  let code = 0;
  if (ev.key === "'" && ev.ctrlKey) code = Key.Quote;
  else if (/^F([1-9]|1[0-2])$/.test(ev.key)) code = Key.F1 + Number(ev.key.slice(1)) - 1;
  else {
    const named = { Enter: Key.Enter, Tab: Key.Tab, Escape: Key.Esc, PageUp: Key.PgUp, PageDown: Key.PgDn, End: Key.End,
      Home: Key.Home, ArrowUp: Key.Up, ArrowDown: Key.Down, Insert: Key.Insert, Delete: Key.Delete };
    code = named[ev.key] || 0;
    if (!code && ev.ctrlKey && /^[a-zA-Z]$/.test(ev.key)) code = ev.key.toUpperCase().charCodeAt(0);
  }
  if (!code) return 0;
  if (ev.shiftKey) code += Key.Shift;
  if (ev.ctrlKey) code += Key.Ctrl;
  if (ev.altKey) code += Key.Alt;
  return code;
}

// Text typed into an editing control goes to the window before any key that may act on it.
async function flushTyping(windowId, el) {
  if (!el || el.dataset.dirty !== '1') return true;
  el.dataset.dirty = '0';
  return act(windowId, { type: 'type', control: Number(el.dataset.id), text: el.value });
}

async function onWindowKey(windowId, ev) {
  if (!$('modal').hidden) return;
  const target = ev.target.closest('[data-id]');
  const control = target ? Number(target.dataset.id) : undefined;
  const code = keyCode(ev);
  if (!code) return;
  const isList = target && target.dataset.kind === 'list';
  const isText = target && target.dataset.kind === 'text';
  const listKeys = [Key.Up, Key.Down, Key.PgUp, Key.PgDn, Key.Home, Key.End, Key.Insert, Key.Delete];
  const sent = code === Key.Tab || code === Key.Tab + Key.Shift || code === Key.Esc || (code === Key.Enter && !isText) ||
    (code >= Key.F1 && code <= Key.F1 + 11) || (code & 0xFF) === Key.Quote || (ev.ctrlKey && code > Key.Ctrl) ||
    (isList && listKeys.includes(code));
  if (!sent) return;
  ev.preventDefault();
  if (!(await flushTyping(windowId, ev.target))) return;
  await act(windowId, control ? { type: 'key', control, key: code } : { type: 'key', key: code });
}

function createControl(d, c) {
  const wid = d.id;
  let el;
  switch (c.kind) {
    case 'entry': case 'spin': case 'combo': case 'dropcombo': {
      el = document.createElement('input');
      el.type = 'text';
      el.addEventListener('input', () => { el.dataset.dirty = '1'; });
      el.addEventListener('change', () => flushTyping(wid, el));
      break;
    }
    case 'text': case 'richtext': {
      el = document.createElement('textarea');
      el.addEventListener('input', () => { el.dataset.dirty = '1'; });
      el.addEventListener('change', () => flushTyping(wid, el));
      break;
    }
    case 'droplist': {
      el = document.createElement('select');
      el.addEventListener('change', () => act(wid, { type: 'choose', control: c.id, text: el.value }));
      break;
    }
    case 'button': case 'toolbutton': {
      el = document.createElement('button');
      el.type = 'button';
      el.addEventListener('click', (ev) => {
        if (ev.ctrlKey) act(wid, { type: 'key', control: c.id, key: Key.Ctrl + Key.MouseLeft });
        else act(wid, { type: 'press', control: c.id });
      });
      break;
    }
    case 'check': case 'radio': {
      el = document.createElement('label');
      const box = document.createElement('input');
      box.type = c.kind === 'check' ? 'checkbox' : 'radio';
      const text = document.createElement('span');
      el.append(box, text);
      box.addEventListener('click', (ev) => {
        ev.preventDefault();   // the model says what is checked
        if (c.kind === 'check') act(wid, { type: 'check', control: c.id, on: box.checked });   // the state the click asks for
        else act(wid, { type: 'press', control: c.id });
      });
      break;
    }
    case 'list': {
      el = document.createElement('div');
      el.tabIndex = 0;
      el.append(document.createElement('table'));
      el.addEventListener('dragover', (ev) => { if (canDrop(d, c.id)) ev.preventDefault(); });
      el.addEventListener('drop', (ev) => onDrop(d, c.id, ev));
      break;
    }
    case 'sheet': {
      el = document.createElement('div');
      const tabs = document.createElement('div');
      tabs.className = 'tabs';
      el.append(tabs);
      break;
    }
    case 'progress': {
      el = document.createElement('progress');
      break;
    }
    case 'group': case 'option': {
      el = document.createElement('div');
      el.append(document.createElement('span'));
      break;
    }
    default:
      el = document.createElement('div');
  }
  if (c.dragId && c.kind !== 'list') {   // a drag area: the control itself is dragged (rows of lists are below)
    el.draggable = true;
    el.addEventListener('dragstart', (ev) => {
      dragging = { window: d.id, control: c.id, row: 1, dragId: c.dragId };
      ev.dataTransfer.setData('text/plain', '');
    });
    el.addEventListener('dragend', () => { dragging = null; });
  }
  el.classList.add('ctl', c.kind);
  el.dataset.id = c.id;
  el.dataset.kind = c.kind;
  el.dataset.equate = c.equate;
  el.addEventListener('focus', () => {
    const w = d.model;
    if (!programmaticFocus && c.focusable && w && w.focus !== c.id) act(wid, { type: 'focus', control: c.id });
  }, true);
  if (c.kind !== 'button' && c.kind !== 'toolbutton') {
    el.addEventListener('click', (ev) => {
      if (ev.ctrlKey) act(wid, { type: 'key', control: c.id, key: Key.Ctrl + Key.MouseLeft });
    });
  }
  el.addEventListener('contextmenu', (ev) => {
    ev.preventDefault();
    const rect = d.client.getBoundingClientRect();
    act(wid, { type: 'key', control: c.id, key: Key.MouseRight,
      x: Math.round((ev.clientX - rect.left) / DLU_X), y: Math.round((ev.clientY - rect.top) / DLU_Y) });
  });
  return el;
}

function updateControl(d, el, c, w, byId) {
  place(el, c.at);
  el.hidden = !c.visible;
  el.classList.toggle('disabled', !c.enabled);
  el.classList.toggle('readonly', !!c.readOnly);
  el.classList.toggle('default', !!c.default);
  el.title = c.tip || '';
  colourOf(c, el);
  switch (c.kind) {
    case 'entry': case 'spin': case 'combo': case 'dropcombo': case 'text': case 'richtext':
      // What the user is typing stays until it is sent.
      if (!(el.dataset.dirty === '1' && document.activeElement === el)) {
        if (el.value !== c.text) el.value = c.text;
        el.dataset.dirty = '0';
      }
      el.disabled = !c.enabled;
      el.readOnly = !!c.readOnly;
      el.style.textTransform = c.upper ? 'uppercase' : '';
      break;
    case 'droplist': {
      const items = c.items || [];
      if (el.options.length !== items.length || items.some((t, i) => el.options[i].value !== t)) {
        el.replaceChildren(...items.map((t) => new Option(t, t)));
      }
      el.value = c.text;
      el.disabled = !c.enabled;
      break;
    }
    case 'button': case 'toolbutton':
      el.textContent = c.text.replace(/&(.)/g, '$1');
      el.disabled = !c.enabled;
      break;
    case 'check': case 'radio': {
      const box = el.firstChild;
      box.checked = !!c.checked;
      box.disabled = !c.enabled;
      el.lastChild.textContent = c.text.replace(/&(.)/g, '$1');
      break;
    }
    case 'prompt': case 'string':
      el.textContent = c.text.replace(/&(.)/g, '$1');
      break;
    case 'group': case 'option':
      el.firstChild.textContent = c.text.replace(/&(.)/g, '$1');
      break;
    case 'progress':
      el.max = (c.high - c.low) || 100;
      el.value = c.progress - c.low;
      break;
    case 'list':
      updateList(d, el, c);
      break;
    case 'sheet':
      updateSheet(d, el, c, w);
      break;
    default:
      break;
  }
}

function listSignature(c) {
  return JSON.stringify([c.columns, c.rows, c.cellStyles]);
}

function updateList(d, el, c) {
  const table = el.firstChild;
  const signature = listSignature(c);
  if (el.dataset.signature !== signature) {
    el.dataset.signature = signature;
    const head = document.createElement('thead');
    const hr = document.createElement('tr');
    c.columns.forEach((col, i) => {
      const th = document.createElement('th');
      th.textContent = col.header;
      if (col.width) th.style.width = `${col.width * DLU_X}px`;
      if (col.right) th.className = 'right';
      th.addEventListener('click', () => act(d.id, { type: 'header', control: c.id, column: i + 1 }));
      hr.append(th);
    });
    head.append(hr);
    const body = document.createElement('tbody');
    c.rows.forEach((cells, r) => {
      const tr = document.createElement('tr');
      tr.dataset.row = r + 1;
      if (r % 2 === 1) tr.classList.add('stripe');
      cells.forEach((text, i) => {
        const td = document.createElement('td');
        td.textContent = text;
        if (c.columns[i] && c.columns[i].right) td.className = 'right';
        const style = c.cellStyles[r] && c.cellStyles[r][i];
        if (style && style.fg) td.style.color = style.fg;
        if (style && style.bg) td.style.background = style.bg;
        if (style && style.bold) td.style.fontWeight = 'bold';
        tr.append(td);
      });
      tr.addEventListener('click', (ev) => {
        if (ev.ctrlKey) return;
        if (Number(el.dataset.selected) !== r + 1) act(d.id, { type: 'select', control: c.id, row: r + 1 });
      });
      tr.addEventListener('dblclick', async () => {
        if (Number(el.dataset.selected) !== r + 1) await act(d.id, { type: 'select', control: c.id, row: r + 1 });
        act(d.id, { type: 'key', control: c.id, key: Key.MouseLeft2 });
      });
      if (c.dragId) {
        tr.draggable = true;
        tr.addEventListener('dragstart', (ev) => {
          dragging = { window: d.id, control: c.id, row: r + 1, dragId: c.dragId };
          ev.dataTransfer.setData('text/plain', '');
        });
        tr.addEventListener('dragend', () => { dragging = null; });
      }
      body.append(tr);
    });
    table.replaceChildren(head, body);
  }
  el.dataset.rows = c.rowCount;
  el.dataset.selected = c.selected;
  for (const tr of table.tBodies[0] ? table.tBodies[0].rows : []) {
    const on = Number(tr.dataset.row) === c.selected;
    tr.classList.toggle('selected', on);
    if (on && el.dataset.shownSelected !== String(c.selected)) {
      el.dataset.shownSelected = String(c.selected);
      tr.scrollIntoView({ block: 'nearest' });
    }
  }
}

let dragging = null;

function canDrop(d, controlId) {
  if (!dragging || dragging.window !== d.id) return false;
  const target = d.model.controls.find((x) => x.id === controlId);
  return target && (target.dropId || '').split('|').includes(dragging.dragId);
}

function onDrop(d, controlId, ev) {
  if (!canDrop(d, controlId)) return;
  ev.preventDefault();
  const tr = ev.target.closest('tr[data-row]');
  const toRow = tr ? Number(tr.dataset.row) : 0;
  // Ctrl and Shift held at the drop choose what the drop does (the runtime's key flags).
  const keys = (ev.ctrlKey ? 512 : 0) | (ev.shiftKey ? 256 : 0);
  act(d.id, { type: 'drag', control: dragging.control, row: dragging.row, to: controlId, toRow, keys });
  dragging = null;
}

function updateSheet(d, el, c, w) {
  const tabs = w.controls.filter((t) => t.kind === 'tab' && t.parent === c.id);
  const strip = el.firstChild;
  if (strip.children.length !== tabs.length) {
    strip.replaceChildren(...tabs.map((t, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.addEventListener('click', () => act(d.id, { type: 'select', control: c.id, row: i + 1 }));
      return b;
    }));
  }
  tabs.forEach((t, i) => {
    const b = strip.children[i];
    b.textContent = t.text.replace(/&(.)/g, '$1');
    b.dataset.equate = t.equate;
    b.classList.toggle('current', t.id === c.currentTab);
  });
}

// ---- dialogs --------------------------------------------------------------------------------------

function renderDialog(dialogs) {
  const modal = $('modal');
  const d = dialogs[0];
  if (!d) {
    if (shownDialog) {
      shownDialog = 0;
      modal.hidden = true;
      modal.replaceChildren();
    }
    return;
  }
  if (d.id === shownDialog) return;
  shownDialog = d.id;
  modal.replaceChildren(buildDialog(d));
  modal.hidden = false;
  const first = modal.querySelector('.default, input, button');
  if (first) first.focus();
}

async function answer(d, a) {
  a.dialog = d.id;
  const result = await api('POST', '/api/answer', a);
  if (!result.ok) {
    const r = document.querySelector('#modal .refusal');
    if (r) r.textContent = result.refusal;
    else notice(result.refusal);
  }
}

function dialogFrame(d, title) {
  const box = document.createElement('div');
  box.className = `dialog ${d.kind}`;
  box.dataset.dialog = d.id;
  box.dataset.kind = d.kind;
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-modal', 'true');
  const bar = document.createElement('div');
  bar.className = 'titlebar';
  const t = document.createElement('span');
  t.className = 'title';
  t.textContent = title || '';
  bar.append(t);
  const body = document.createElement('div');
  body.className = 'body';
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  const refusal = document.createElement('p');
  refusal.className = 'refusal';
  box.append(bar, body, buttons);
  body.after(refusal);
  return { box, body, buttons };
}

function addButton(parent, text, onClick) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text.replace(/&(.)/g, '$1');
  b.dataset.caption = text;
  b.addEventListener('click', onClick);
  parent.append(b);
  return b;
}

const ICONS = { exclamation: '⚠', warning: '⚠', question: '?', information: 'ℹ', asterisk: 'ℹ', hand: '⛔', none: '' };

function buildDialog(d) {
  switch (d.kind) {
    case 'message': {
      const f = dialogFrame(d, d.title);
      const icon = document.createElement('span');
      icon.className = 'icon';
      icon.textContent = ICONS[d.icon] || '';
      f.body.append(icon);
      for (const line of d.lines) {
        const p = document.createElement('p');
        p.textContent = line;
        f.body.append(p);
      }
      d.buttons.forEach((text, i) => {
        const b = addButton(f.buttons, text, () => answer(d, { choice: i + 1 }));
        if (i + 1 === d.default) b.classList.add('default');
      });
      f.box.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') answer(d, { choice: 0 }); });
      return f.box;
    }
    case 'popup': {
      const f = dialogFrame(d, '');
      const items = document.createElement('div');
      items.className = 'popup-items';
      let n = 0;
      for (const item of d.items) {
        if (item.separator) {
          items.append(document.createElement('hr'));
          continue;
        }
        const k = ++n;
        const b = addButton(items, item.text, () => answer(d, { choice: k }));
        b.disabled = !item.enabled;
      }
      f.body.append(items);
      addButton(f.buttons, 'Cancel', () => answer(d, { choice: 0 }));
      f.box.addEventListener('keydown', (ev) => { if (ev.key === 'Escape') answer(d, { choice: 0 }); });
      return f.box;
    }
    case 'file': case 'folder':
      return fileDialog(d);
    case 'calendar': {
      const f = dialogFrame(d, d.title || 'Select a Date');
      const input = document.createElement('input');
      input.type = 'date';
      input.value = d.date || '';
      f.body.append(input);
      addButton(f.buttons, 'OK', () => answer(d, input.value ? { date: input.value } : {})).classList.add('default');
      addButton(f.buttons, 'Cancel', () => answer(d, {}));
      return f.box;
    }
    case 'printer': {
      const f = dialogFrame(d, d.title || 'Print');
      f.body.textContent = 'Print to the default printer?';
      addButton(f.buttons, 'OK', () => answer(d, { ok: true })).classList.add('default');
      addButton(f.buttons, 'Cancel', () => answer(d, { ok: false }));
      return f.box;
    }
    case 'preview':
      return previewDialog(d);
    default: {
      const f = dialogFrame(d, d.title);
      addButton(f.buttons, 'Close', () => answer(d, {}));
      return f.box;
    }
  }
}

function fileDialog(d) {
  const f = dialogFrame(d, d.title || (d.kind === 'folder' ? 'Select a Folder' : 'Open'));
  const where = document.createElement('div');
  const list = document.createElement('div');
  list.className = 'files';
  const name = document.createElement('input');
  name.value = d.value || '';
  name.placeholder = d.kind === 'folder' ? '' : 'File name';
  let folder = '';
  const join = (a, b) => (a ? `${a}/${b}` : b);
  async function show(rel) {
    const res = await fetch(`/api/files?dialog=${d.id}&folder=${encodeURIComponent(rel)}`, { credentials: 'same-origin' });
    const listing = await res.json();
    if (!listing.entries) return;
    folder = listing.folder;
    where.textContent = `Installation folder / ${folder}`;
    list.replaceChildren();
    if (folder) {
      const up = document.createElement('div');
      up.className = 'folder';
      up.textContent = '..';
      up.addEventListener('click', () => show(folder.split('/').slice(0, -1).join('/')));
      list.append(up);
    }
    for (const e of listing.entries) {
      const row = document.createElement('div');
      row.textContent = e.name;
      if (e.folder) {
        row.className = 'folder';
        row.addEventListener('click', () => show(join(folder, e.name)));
      } else {
        row.addEventListener('click', () => { name.value = e.name; });
        row.addEventListener('dblclick', () => answer(d, { path: join(folder, e.name) }));
      }
      list.append(row);
    }
  }
  f.body.append(where, list);
  if (d.kind === 'file') f.body.append(name);
  addButton(f.buttons, d.kind === 'file' && d.save ? 'Save' : 'OK', () => {
    const path = d.kind === 'folder' ? folder : join(folder, name.value);
    answer(d, { path });
  }).classList.add('default');
  addButton(f.buttons, 'Cancel', () => answer(d, {}));
  show('');
  return f.box;
}

function previewDialog(d) {
  const f = dialogFrame(d, d.title ? `Preview: ${d.title}` : 'Print Preview');
  const pages = document.createElement('div');
  pages.className = 'preview-pages';
  for (let p = 1; p <= d.pages; ++p) {
    const img = document.createElement('img');
    img.alt = `Page ${p}`;
    img.loading = 'lazy';
    img.src = `/api/preview?dialog=${d.id}&page=${p}`;
    pages.append(img);
  }
  f.body.append(pages);
  const copies = document.createElement('input');
  copies.type = 'number';
  copies.min = 1;
  copies.max = 999;
  copies.value = d.copies || 1;
  copies.title = 'Copies';
  const pressed = new Set();
  addButton(f.buttons, 'Print', () =>
    answer(d, { print: true, copies: Number(copies.value) || 0, pressed: [...pressed] })).classList.add('default');
  f.buttons.append(copies);
  d.buttons.forEach((caption, i) => {
    const b = addButton(f.buttons, caption, () => {
      pressed.add(i);
      b.classList.add('pressed');
    });
  });
  addButton(f.buttons, 'Close', () => answer(d, { print: false, pressed: [...pressed] }));
  return f.box;
}

document.addEventListener('DOMContentLoaded', start);
