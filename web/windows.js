// The open windows on the desktop, drawn from the window models the host serves: each control at
// its place in dialog units (layout.js places those built without one), the user's acts sent back
// (net.js), the focus kept where the procedure puts it.
//
// A window never extends past the desktop: its body scrolls and its own row of buttons stays in
// view. Windows are moved by their title bar; a resizable window is resized by the grip at its
// lower right corner (the host keeps the size within the window's limits; a refused size puts the
// window back). A window with controls that carry a status text shows it in a status line at its
// foot while the pointer is over the control, or else while the control has the focus.
'use strict';

import { DLU_X, DLU_Y, caption, isPlaced, layoutWindow, textPixels, textWidth } from './layout.js';
import { element } from './dom.js';
import { act, notice, onRefused } from './net.js';
import { sendFiles } from './files.js';

const TITLE_HEIGHT = 20;
const STATUS_HEIGHT = 16;   // the status line, its border within
const MARGIN = 4;   // between a window and the desktop's edge

const Key = {
  MouseLeft: 1, MouseRight: 2, MouseLeft2: 7, Tab: 9, Enter: 13, Esc: 27,
  PgUp: 33, PgDn: 34, End: 35, Home: 36, Left: 37, Up: 38, Right: 39, Down: 40, Insert: 45, Delete: 46,
  F1: 112, Shift: 256, Ctrl: 512, Alt: 1024, Quote: 222,
};

// The runtime's standard icons and pictures that the client draws (web/icons); a name such as
// "~Training.ico" or "~worddoc.gif" is looked up without its "~", folder and extension, in small letters.
const ICONS = new Set(['calc', 'checkoff', 'checkon', 'copy', 'cross', 'eml', 'exclamation', 'explore', 'export',
  'fave', 'folder', 'fullg', 'gl', 'hand', 'incheck', 'information', 'none', 'otherfile', 'pdf', 'ppdoc', 'preview',
  'print', 'question', 'refresh', 'sendto', 'textfile', 'tick', 'training', 'vsmovebottom', 'vsmovedn', 'vsmovetop',
  'vsmoveup', 'web', 'worddoc', 'xldoc']);

// The move buttons' arrows go by shorter names too.
const SAME_ICONS = { top: 'vsmovetop', up: 'vsmoveup', down: 'vsmovedn', bottom: 'vsmovebottom' };

export function iconUrl(name) {
  let base = (name || '').replace(/^.*[\\/]/, '').replace(/^~/, '').replace(/\.(ico|gif)$/i, '').toLowerCase();
  base = SAME_ICONS[base] || base;
  return ICONS.has(base) ? `/icons/${base}.svg` : null;
}

function iconImage(name) {
  const url = iconUrl(name);
  if (!url) return null;
  const img = document.createElement('img');
  img.className = 'icon';
  img.src = url;
  img.alt = '';
  img.draggable = false;
  return img;
}

// What an image control shows: a picture file of the host (fetched by the window and control, the
// file's path making each new file a new address), one of the runtime's icons, or words saying that
// the file is not a picture.
function shownPicture(d, c) {
  if (c.pictureFile) {
    const img = document.createElement('img');
    img.className = 'picture';
    img.src = `/api/picture?window=${d.id}&control=${c.id}&v=${encodeURIComponent(c.text)}`;
    img.alt = c.picture;
    img.title = c.picture;
    img.draggable = false;
    return img;
  }
  if (c.picture) return element('span', 'no-picture', 'Not a picture');
  return iconImage(c.text);
}

const $ = (id) => document.getElementById(id);
const drawn = new Map();   // window id -> drawn window
let programmaticFocus = false;
let dragging = null;       // a row or drag area being dragged

const dialogShows = () => !$('modal').hidden;

// ---- the desktop ----------------------------------------------------------------------------------

let topId = 0;   // the window in front when the desktop was last drawn

export function renderWindows(windows) {
  const desktop = $('desktop');
  const open = new Set(windows.map((w) => w.id));
  for (const [id, d] of drawn) {
    if (!open.has(id)) {
      d.el.remove();
      drawn.delete(id);
    }
  }
  windows.forEach((w, i) => {
    let d = drawn.get(w.id);
    if (!d) {
      d = createWindow(w, i);
      drawn.set(w.id, d);
      desktop.append(d.el);
    }
    updateWindow(d, w, i === windows.length - 1);
  });
  // A window that came to the front (another closed over it), or a focus that was lost with a
  // closed window, goes to the control the procedure selected on the window in front.
  const top = windows.length ? drawn.get(windows[windows.length - 1].id) : null;
  const cameToFront = top && top.id !== topId;
  topId = top ? top.id : 0;
  if (top && !dialogShows() && (cameToFront || focusLost())) refocusTop();
}

// Whether the keyboard's focus is nowhere a user works: on the page itself, or on a window that
// waits for another in front of it.
function focusLost() {
  const a = document.activeElement;
  if (!a || a === document.body || a === document.documentElement) return true;
  const w = a.closest('#desktop .window');
  return !!w && w.inert;
}

// Keys typed while the focus is lost reach the window in front, never the page (Tab would walk the
// menu and the windows behind).
document.addEventListener('keydown', (ev) => {
  if (dialogShows() || !topId || !focusLost()) return;
  ev.preventDefault();
  refocusTop();
});

// Gives the control the procedure selected on the top window the focus again (after a message box
// closed or an act was refused), its text selected so that what is typed next replaces it.
export function refocusTop() {
  const top = [...drawn.values()].find((d) => d.el.classList.contains('top'));
  if (!top) return;
  top.focus = top.model.focus;
  top.selects = top.model.selects;
  focusControl(top, top.model.focus);
}

onRefused((windowId) => {
  const d = drawn.get(windowId);
  if (d && !dialogShows()) focusControl(d, d.model.focus);
});

function focusControl(d, id) {
  const el = d.controls.get(id);
  if (!el || el.hidden || dialogShows()) return;
  const target = isInputLike(el) ? el : focusTarget(el);
  programmaticFocus = true;
  target.focus({ preventScroll: false });
  // Text the user has begun to type since is not selected again (the next key would replace it).
  const typing = target.dataset.dirty === '1';
  if (!typing && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA')) {
    if (target.dataset.placeSelection === '1') placeTextSelection(target);
    else target.select();
  }
  programmaticFocus = false;
}

// A field's caret or selection where the host has it (`textSelection`: characters from 1, the end
// the last character selected or 0): the host moves it with an edit of the field's menu, which
// leaves the caret after the text pasted or where the text cut was. Such a move is placed in the
// field as it has the focus (at once, or when the menu has closed) in place of the whole text
// selected, so that what the user types next goes where the caret stands.
function noteTextSelection(el, c) {
  const given = JSON.stringify(c.textSelection || null);
  const before = el.dataset.textSelection;
  el.dataset.textSelection = given;
  if (before === undefined || before === given || !c.textSelection) return;
  el.dataset.placeSelection = '1';
  if (document.activeElement === el && !dialogShows() && el.dataset.dirty !== '1') placeTextSelection(el);
}

function placeTextSelection(el) {
  el.dataset.placeSelection = '0';
  const [start, end] = JSON.parse(el.dataset.textSelection);
  const offset = (chars) => [...el.value].slice(0, Math.max(chars, 0)).join('').length;
  const from = offset(start - 1);
  el.setSelectionRange(from, end >= start ? offset(end) : from);
}

function isInputLike(el) {
  return ['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON'].includes(el.tagName);
}

function focusTarget(el) {
  return el.querySelector('input, select, textarea, button, [tabindex]') || el;
}

// ---- a window -------------------------------------------------------------------------------------

function createWindow(w, index) {
  const title = element('span', 'title');
  const close = element('button', 'closebox', '×');
  close.type = 'button';
  close.title = 'Close';
  close.tabIndex = -1;
  close.addEventListener('click', () => act(w.id, { type: 'close' }));
  const bar = element('div', 'titlebar', '', title, close);
  const canvas = element('div', 'canvas');
  const body = element('div', 'body', '', canvas);
  const footer = element('div', 'footer');
  const status = element('div', 'statusline');
  status.hidden = true;
  const grip = element('div', 'grip');
  grip.hidden = true;
  const el = element('section', 'window', '', bar, element('div', 'client', '', body, footer, status), grip);
  el.dataset.window = w.id;
  const d = { el, title, body, canvas, footer, status, grip, controls: new Map(), focus: 0, selects: -1, id: w.id,
    moved: false, layout: null, model: w, pointed: null, focused: null };
  el.addEventListener('keydown', (ev) => onWindowKey(d, ev));
  followStatus(d);
  takeDroppedFiles(d);
  makeMovable(d, bar);
  makeResizable(d, grip);
  // Windows that open at the same place cascade, as they would on a desktop.
  d.left = (w.at.x || 0) * DLU_X + 8 + 16 * index;
  d.top = (w.at.y || 0) * DLU_Y + 8 + 16 * index;
  return d;
}

// The status line follows the pointer and the focus inside the window.
function followStatus(d) {
  d.el.addEventListener('mouseover', (ev) => { d.pointed = ev.target; showStatus(d); });
  d.el.addEventListener('mouseleave', () => { d.pointed = null; showStatus(d); });
  d.el.addEventListener('focusin', (ev) => { d.focused = ev.target; showStatus(d); });
  d.el.addEventListener('focusout', (ev) => {
    d.focused = d.el.contains(ev.relatedTarget) ? ev.relatedTarget : null;
    showStatus(d);
  });
}

const statusOf = (target) => (target instanceof Element && target.closest('[data-status]')?.dataset.status) || '';

function showStatus(d) {
  if (d.status.hidden) return;
  const text = statusOf(d.pointed) || statusOf(d.focused);
  if (d.status.textContent !== text) d.status.textContent = text;
}

// Files dragged from this computer's desktop onto a window that takes them are sent to the host and
// dropped on the window there.
function takeDroppedFiles(d) {
  const carriesFiles = (ev) => d.model.takesFiles && [...(ev.dataTransfer?.types || [])].includes('Files');
  d.el.addEventListener('dragover', (ev) => {
    if (!carriesFiles(ev)) return;
    ev.preventDefault();
    ev.dataTransfer.dropEffect = 'copy';
  });
  d.el.addEventListener('drop', async (ev) => {
    if (!carriesFiles(ev) || !ev.dataTransfer.files.length) return;
    ev.preventDefault();
    ev.stopPropagation();
    const sent = await sendFiles(`window=${d.id}`, [...ev.dataTransfer.files]);
    if (sent.refusal) notice(sent.refusal);
    else act(d.id, { type: 'drop', files: sent.ids });
  });
}

// A file dropped anywhere else is not opened by the browser in place of the ledger.
for (const kind of ['dragover', 'drop']) {
  document.addEventListener(kind, (ev) => {
    if ([...(ev.dataTransfer?.types || [])].includes('Files')) ev.preventDefault();
  });
}

function makeMovable(d, bar) {
  bar.addEventListener('mousedown', (ev) => {
    if (ev.button !== 0 || ev.target.closest('button')) return;
    ev.preventDefault();
    const start = { x: ev.clientX, y: ev.clientY, left: d.left, top: d.top };
    const move = (e) => {
      d.left = start.left + e.clientX - start.x;
      d.top = start.top + e.clientY - start.y;
      d.moved = true;
      keepOnDesktop(d);
    };
    const up = () => {
      document.removeEventListener('mousemove', move);
      document.removeEventListener('mouseup', up);
    };
    document.addEventListener('mousemove', move);
    document.addEventListener('mouseup', up);
  });
}

// Dragging the grip shows the window at the size it would take; letting go asks the host for it.
function makeResizable(d, grip) {
  grip.addEventListener('mousedown', (ev) => {
    if (ev.button !== 0 || !d.model.resizable) return;
    ev.preventDefault();
    ev.stopPropagation();
    const start = { x: ev.clientX, y: ev.clientY, w: d.model.at.w, h: d.model.at.h };
    const limits = d.model.limits || {};
    const within = (v, low, high) => Math.min(Math.max(v, low || 1), high || v);
    let size = { w: start.w, h: start.h };
    const move = (e) => {
      size = {
        w: within(Math.round(start.w + (e.clientX - start.x) / DLU_X), limits.minWidth, limits.maxWidth),
        h: within(Math.round(start.h + (e.clientY - start.y) / DLU_Y), limits.minHeight, limits.maxHeight),
      };
      d.canvas.style.height = `${size.h * DLU_Y}px`;
      d.body.style.height = `${size.h * DLU_Y}px`;
      d.canvas.style.width = `${size.w * DLU_X}px`;
      d.el.style.width = `${size.w * DLU_X + 2}px`;
    };
    const up = () => {
      document.removeEventListener('mousemove', move);
      document.removeEventListener('mouseup', up);
      const putBack = () => { if (d.layout) sizeWindow(d, d.layout); };
      if (size.w === d.model.at.w && size.h === d.model.at.h) return putBack();
      act(d.id, { type: 'resize', width: size.w, height: size.h }).then((ok) => { if (!ok) putBack(); }, putBack);
    };
    document.addEventListener('mousemove', move);
    document.addEventListener('mouseup', up);
  });
}

function keepOnDesktop(d) {
  const desktop = $('desktop');
  const maxLeft = Math.max(MARGIN, desktop.clientWidth - d.el.offsetWidth - MARGIN);
  const maxTop = Math.max(MARGIN, desktop.clientHeight - d.el.offsetHeight - MARGIN);
  d.left = Math.min(Math.max(d.left, MARGIN), maxLeft);
  d.top = Math.min(Math.max(d.top, MARGIN), maxTop);
  d.el.style.left = `${d.left}px`;
  d.el.style.top = `${d.top}px`;
}

// The window's layout is made from its first model and kept while the same controls show, so
// nothing moves while the user works. A list laid out without a width is as wide as its columns, so
// new columns lay the window out again.
function layoutOf(d, w) {
  const columns = (c) => (c.kind === 'list' && !isPlaced(c) ? (c.columns || []).map((col) => `${col.header}/${col.width}`).join('|') : '');
  const signature = `${w.at.w}x${w.at.h};` + w.controls.map((c) => `${c.id}:${c.kind}:${c.hidden ? 0 : 1}:${columns(c)}`).join(',');
  if (!d.layout || d.layout.signature !== signature) {
    const result = layoutWindow(w);
    d.layout = { signature, ...result, places: new Map(w.controls.map((c) => [c.id, c.at])) };
  } else {
    for (const c of w.controls) c.at = d.layout.places.get(c.id) || c.at;
  }
  return d.layout;
}

function updateWindow(d, w, top) {
  const layout = layoutOf(d, w);
  d.model = w;
  d.el.classList.toggle('top', top);
  d.el.classList.toggle('busy', !!w.busy);
  // A window that opened another on its procedure's thread waits for it: no key or click reaches it.
  d.el.inert = !!w.waiting;
  d.el.dataset.title = w.title;
  d.el.dataset.takesFiles = w.takesFiles ? '1' : '0';
  d.title.textContent = w.title;
  d.el.style.zIndex = top ? 20 : 10;
  d.grip.hidden = !w.resizable;
  d.status.hidden = !w.controls.some((c) => c.status);
  sizeWindow(d, layout);

  const byId = new Map(w.controls.map((c) => [c.id, c]));
  for (const c of w.controls) {
    if (c.kind === 'tab' || c.kind === 'item') continue;   // tabs draw with their sheet; menu items have no place
    let el = d.controls.get(c.id);
    const inFooter = layout.footerIds.has(c.id);
    if (!el || el.dataset.kind !== c.kind) {
      if (el) el.remove();
      el?.arrows?.remove();
      el?.choices?.remove();
      el = createControl(d, c);
      d.controls.set(c.id, el);
    }
    const holder = inFooter ? d.footer : d.canvas;
    if (el.parentNode !== holder) holder.append(el);
    updateControl(d, el, c, w, byId, inFooter ? layout.footerTop : 0);
  }
  for (const c of w.controls) if (c.cell && c.visible) placeOverCell(d, d.controls.get(c.id), c.cell);
  showStatus(d);
  if (!top || dialogShows()) return;
  const focusMoved = w.focus !== d.focus;
  const selected = w.selects !== d.selects;   // the procedure put the focus somewhere, maybe where it was
  d.focus = w.focus;
  d.selects = w.selects;
  const el = d.controls.get(w.focus);
  if (!el) return;
  const target = isInputLike(el) ? el : focusTarget(el);
  if (selected || (focusMoved && document.activeElement !== target)) focusControl(d, w.focus);
}

function sizeWindow(d, layout) {
  const desktop = $('desktop');
  const footerHeight = layout.footerTop === null ? 0 : (layout.height - layout.footerTop) * DLU_Y;
  const bodyHeight = (layout.footerTop === null ? layout.height : layout.footerTop) * DLU_Y;
  const contentWidth = layout.width * DLU_X;
  const statusHeight = d.status.hidden ? 0 : STATUS_HEIGHT;
  const roomDown = desktop.clientHeight - 2 * MARGIN - TITLE_HEIGHT - 2 - footerHeight - statusHeight;
  const shownHeight = Math.min(bodyHeight, Math.max(roomDown, 60));
  const scrollsDown = shownHeight < bodyHeight;
  const shownWidth = Math.min(contentWidth + (scrollsDown ? 16 : 0), desktop.clientWidth - 2 * MARGIN - 2);
  d.canvas.style.width = `${contentWidth}px`;
  d.canvas.style.height = `${bodyHeight}px`;
  d.body.style.height = `${shownHeight}px`;
  d.footer.style.height = `${footerHeight}px`;
  d.footer.hidden = footerHeight === 0;
  d.el.style.width = `${shownWidth + 2}px`;
  keepOnDesktop(d);
}

function place(el, r, top) {
  el.style.left = `${r.x * DLU_X}px`;
  el.style.top = `${(r.y - top) * DLU_Y}px`;
  el.style.width = `${r.w * DLU_X}px`;
  el.style.height = `${r.h * DLU_Y}px`;
}

function colourOf(c, el) {
  if (c.colours && c.colours.fg) el.style.color = c.colours.fg;
  if (c.colours && c.colours.bg) el.style.background = c.colours.bg;
}

// A control's own font: the Windows faces drawn with their metric twins. A fixed-pitch face is
// sized so that one character takes four dialog units across, as the windows lay such text out,
// and keeps every blank, so that each character stands in its own column.
const FIXED_FACES = /courier|lucida console|consolas|fixedsys|mono/i;
const SERIF_FACES = /times|serif/i;
const FONT_ITALIC = 0x1000, FONT_UNDERLINE = 0x2000, FONT_WEIGHT = 0xFFF;

function fontOf(c, el) {
  const f = c.font || {};
  if (f.name && FIXED_FACES.test(f.name)) {
    el.style.fontFamily = '"Liberation Mono", "Courier New", monospace';
    el.style.fontSize = `${(4 * DLU_X) / 0.6}px`;   // Liberation Mono advances 0.6 of its size
    el.style.whiteSpace = 'pre';
  } else if (f.name && SERIF_FACES.test(f.name)) {
    el.style.fontFamily = '"Liberation Serif", "Times New Roman", serif';
  }
  if (f.style & FONT_WEIGHT) el.style.fontWeight = String(f.style & FONT_WEIGHT);
  if (f.style & FONT_ITALIC) el.style.fontStyle = 'italic';
  if (f.style & FONT_UNDERLINE) el.style.textDecoration = 'underline';
  if (f.color !== null && f.color !== undefined) el.style.color = f.color;
}

// ---- keys -----------------------------------------------------------------------------------------

function keyCode(ev) {
  let code = 0;
  if (ev.key === "'" && ev.ctrlKey) code = Key.Quote;
  else if (/^F([1-9]|1[0-2])$/.test(ev.key)) code = Key.F1 + Number(ev.key.slice(1)) - 1;
  else {
    const named = { Enter: Key.Enter, Tab: Key.Tab, Escape: Key.Esc, PageUp: Key.PgUp, PageDown: Key.PgDn, End: Key.End,
      Home: Key.Home, ArrowUp: Key.Up, ArrowDown: Key.Down, ArrowLeft: Key.Left, ArrowRight: Key.Right, Insert: Key.Insert,
      Delete: Key.Delete };
    code = named[ev.key] || 0;
    if (!code && ev.ctrlKey && /^[a-zA-Z]$/.test(ev.key)) code = ev.key.toUpperCase().charCodeAt(0);
  }
  if (!code) return 0;
  if (ev.shiftKey) code += Key.Shift;
  if (ev.ctrlKey) code += Key.Ctrl;
  if (ev.altKey) code += Key.Alt;
  return code;
}

// Text typed into an editing control goes to the window before any key that may act on it. Left
// with Tab, Shift+Tab or Enter, the text and the key are one act: the window takes the key once
// the procedure has the text, unless it refuses the text or puts the focus somewhere itself.
function flushTyping(d, el, key = 0) {
  if (!el || el.dataset.dirty !== '1') return null;
  el.dataset.dirty = '0';
  const a = { type: 'type', control: Number(el.dataset.id), text: el.value };
  if (key) a.key = key;
  return act(d.id, a);
}

const LIST_KEYS = [Key.Up, Key.Down, Key.PgUp, Key.PgDn, Key.Home, Key.End, Key.Insert, Key.Delete];
const ARROWS = [Key.Up, Key.Down, Key.Left, Key.Right];

const isField = (el) => !!el && el.matches('input.ctl, textarea.ctl');

// The text selected in a field as the host counts it: characters from 1, the end the last character
// selected (0 when nothing is).
function selectionOf(el) {
  const chars = (to) => [...el.value.slice(0, to)].length;
  const start = chars(el.selectionStart);
  const end = chars(el.selectionEnd);
  return [start + 1, end > start ? end : 0];
}

// In a field, the Ctrl keys of any text field of the browser are the browser's own: select all,
// copy, cut, paste, undo and redo on the user's clipboard, Ctrl+Insert's copy, Ctrl+Delete's word
// deleted, and Ctrl+Home and Ctrl+End (with Shift, selecting) to either end of the text. No window
// gives these keys a meaning in a field. What they change reaches the host as typing does.
const EDIT_KEYS = new Set(['a', 'c', 'v', 'x', 'y', 'z']);
function isFieldKey(ev) {
  if (!ev.ctrlKey || ev.altKey || ev.metaKey || !isField(ev.target)) return false;
  if (ev.key === 'Home' || ev.key === 'End') return true;
  if (ev.key === 'Insert' || ev.key === 'Delete') return !ev.shiftKey;
  const key = ev.key.toLowerCase();
  return EDIT_KEYS.has(key) && (!ev.shiftKey || key === 'z');
}

// Ctrl+Tab and Ctrl+Shift+Tab, where the browser leaves them to the page, and Alt+PageDown and
// Alt+PageUp bring the next or the previous tab to the front; Ctrl+PageDown and Ctrl+PageUp do too,
// but on a list, whose window may give them a meaning (a designer moves its item to the bottom or
// the top).
function tabStep(ev, onList) {
  const paging = ev.key === 'PageDown' || ev.key === 'PageUp';
  if (ev.key === 'Tab' && ev.ctrlKey) return ev.shiftKey ? -1 : 1;
  if (paging && (ev.altKey || (ev.ctrlKey && !onList))) return ev.key === 'PageDown' ? 1 : -1;
  return 0;
}

async function onWindowKey(d, ev) {
  if (dialogShows()) return;
  if (ev.target.closest('.tabs') && onTabStripKey(d, ev)) return;
  const target = ev.target.closest('[data-id]');
  const control = target ? Number(target.dataset.id) : undefined;
  const isList = target && target.dataset.kind === 'list';
  const step = tabStep(ev, isList);
  if (step) {
    ev.preventDefault();
    nextTab(d, ev.target, step);
    return;
  }
  if (isList && typeLocator(d, target, ev)) return;
  if (isFieldKey(ev)) return;
  const code = keyCode(ev);
  if (!code) return;
  const isText = target && target.dataset.kind === 'text';
  const leaving = code === Key.Tab || code === Key.Tab + Key.Shift || (code === Key.Enter && !isText);
  // Ctrl+Left and Ctrl+Right move by words in a text, so only a list sends them (the report designer moves an item).
  const across = ev.key === 'ArrowLeft' || ev.key === 'ArrowRight';
  const sent = leaving || code === Key.Esc || (code >= Key.F1 && code <= Key.F1 + 11) || (code & 0xFF) === Key.Quote ||
    (ev.ctrlKey && code > Key.Ctrl && (!across || isList)) || (isList && LIST_KEYS.includes(code)) ||
    (target?.dataset.kind === 'spin' && (code === Key.Up || code === Key.Down)) ||   // a spin box steps its value
    (target?.dataset.kind === 'radio' && ARROWS.includes(code));   // the window chooses the option's next radio
  if (!sent) return;
  ev.preventDefault();
  const typed = flushTyping(d, ev.target, leaving ? code : 0);
  if (typed && leaving) return;
  if (typed && !(await typed)) return;
  act(d.id, control ? { type: 'key', control, key: code } : { type: 'key', key: code });
}

// Letters and digits typed on a list go to its locator; a pause starts a new search.
function typeLocator(d, el, ev) {
  if (ev.key.length !== 1 || ev.ctrlKey || ev.altKey || ev.metaKey || ev.key === ' ') return false;
  ev.preventDefault();
  const now = Date.now();
  if (!el.locator || now - el.locator.at > 1000) el.locator = { text: '' };
  el.locator.text += ev.key;
  el.locator.at = now;
  act(d.id, { type: 'type', control: Number(el.dataset.id), text: el.locator.text });
  return true;
}

// Arrow keys on a sheet's tab strip bring the next tab to the front.
function onTabStripKey(d, ev) {
  const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[ev.key];
  if (!step) return false;
  ev.preventDefault();
  nextTab(d, ev.target, step);
  return true;
}

// Shows the tab `step` away from the current one of the sheet that holds `from` (or the window's
// first sheet); the keyboard's focus goes to the tab strip, where the arrow keys go on.
function nextTab(d, from, step) {
  const sheetEl = from.closest('.ctl.sheet') || d.el.querySelector('.ctl.sheet');
  if (!sheetEl) return;
  const sheet = d.model.controls.find((c) => c.id === Number(sheetEl.dataset.id));
  if (!sheet || sheet.tabHeadersHidden) return;   // only the program brings such a sheet's tabs to the front
  const tabs = d.model.controls.filter((t) => t.kind === 'tab' && t.parent === sheet.id);
  const shown = tabs.filter((t) => t.visible !== false);
  const at = shown.findIndex((t) => t.id === sheet.currentTab);
  const next = shown[(at + step + shown.length) % shown.length];
  if (!next) return;
  act(d.id, { type: 'select', control: sheet.id, row: tabs.indexOf(next) + 1 });
  sheetEl.querySelector(`.tabs button[data-equate="${CSS.escape(next.equate)}"]`)?.focus();
}

// ---- controls -------------------------------------------------------------------------------------

function createControl(d, c) {
  const wid = d.id;
  let el;
  switch (c.kind) {
    case 'entry': case 'spin': case 'combo': case 'dropcombo': {
      el = document.createElement('input');
      el.type = c.password ? 'password' : 'text';
      el.autocomplete = 'off';
      el.spellcheck = false;
      el.addEventListener('input', () => {
        el.dataset.dirty = '1';
        // A field that acts as it is typed hears its whole text at each key.
        if (c.immediate) act(wid, { type: 'edit', control: c.id, text: el.value });
      });
      el.addEventListener('change', () => flushTyping(d, el));
      if (c.kind === 'spin') el.arrows = spinArrows(d, el, c.id);
      if (c.kind === 'combo' || c.kind === 'dropcombo') {   // its items drop down under the field
        el.choices = document.createElement('datalist');
        el.choices.id = `choices-${wid}-${c.id}`;
        el.setAttribute('list', el.choices.id);
      }
      break;
    }
    case 'text': case 'richtext': {
      el = document.createElement('textarea');
      el.addEventListener('input', () => { el.dataset.dirty = '1'; });
      el.addEventListener('change', () => flushTyping(d, el));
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
      const label = document.createElement('span');
      label.className = 'caption';
      el.append(label);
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
      const page = document.createElement('div');
      page.className = 'page';
      el.append(page);
      const tabs = document.createElement('div');
      tabs.className = 'tabs';
      tabs.setAttribute('role', 'tablist');
      el.append(tabs);
      break;
    }
    case 'progress':
      el = document.createElement('progress');
      break;
    case 'group': case 'option':
      el = document.createElement('div');
      el.append(document.createElement('span'));
      break;
    case 'image':
      el = document.createElement('div');
      break;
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
  // The right mouse button goes to the window, which may offer its own menu: a field's Copy, Cut and
  // Paste work on the text the host has, with the selection the user made. The click is on the
  // control as the host places it (its middle): the page may have laid the control out itself.
  // A right click leaves the focus where it is: a field's menu is the focused field's, so a field
  // without the focus offers none.
  if (isField(el)) {
    el.addEventListener('mousedown', (ev) => {
      if (ev.button === 2 && document.activeElement !== el) ev.preventDefault();
    });
  }
  el.addEventListener('contextmenu', (ev) => {
    ev.preventDefault();
    const a = { type: 'key', control: c.id, key: Key.MouseRight };
    const onRow = ev.target.closest('tr[data-row]');   // a list's row under the mouse, for its popup's commands
    if (onRow) a.row = Number(onRow.dataset.row);
    if (isField(el)) {
      flushTyping(d, el);
      a.selection = selectionOf(el);
    }
    act(wid, a);
  });
  return el;
}

// A spin box's arrows, beside its field: each steps the value as the Up and Down keys do, after
// what was typed in the field has reached the window.
const SPIN_ARROWS = 14;   // pixels across
function spinArrows(d, el, id) {
  const arrows = document.createElement('div');
  arrows.className = 'spin-arrows';
  for (const [key, label, text] of [[Key.Up, 'up', '\u25B2'], [Key.Down, 'down', '\u25BC']]) {
    const b = element('button', label, text);
    b.type = 'button';
    b.tabIndex = -1;
    b.setAttribute('aria-label', label);
    b.addEventListener('mousedown', (ev) => ev.preventDefault());   // the focus stays in the field
    b.addEventListener('click', async () => {
      const typed = flushTyping(d, el);
      if (typed && !(await typed)) return;
      act(d.id, { type: 'key', control: id, key });
    });
    arrows.append(b);
  }
  return arrows;
}

// A combo's items, offered under its field as the user types or opens it.
function fillChoices(el, items) {
  const list = el.choices;
  if (list.parentNode !== el.parentNode) el.after(list);
  if (list.options.length === items.length && items.every((t, i) => list.options[i].value === t)) return;
  list.replaceChildren(...items.map((t) => new Option(t, t)));
}

function placeSpinArrows(el, c) {
  const arrows = el.arrows;
  if (arrows.parentNode !== el.parentNode) el.after(arrows);
  arrows.hidden = el.hidden;
  el.style.width = `${Math.max(c.at.w * DLU_X - SPIN_ARROWS, 0)}px`;
  arrows.style.left = `${c.at.x * DLU_X + Math.max(c.at.w * DLU_X - SPIN_ARROWS, 0)}px`;
  arrows.style.top = el.style.top;
  arrows.style.height = el.style.height;
  arrows.style.width = `${SPIN_ARROWS}px`;
  for (const b of arrows.children) b.disabled = !c.enabled || !!c.readOnly;
}

// The group, option, box, panel or sheet a control stands in (through its tab), if any.
function containerOf(c, byId) {
  for (let p = byId.get(c.parent); p; p = byId.get(p.parent))
    if (['group', 'option', 'box', 'panel', 'sheet'].includes(p.kind)) return p.id;
  return 0;
}

function updateControl(d, el, c, w, byId, top) {
  place(el, c.at, top);
  const container = containerOf(c, byId);
  if (container) el.dataset.container = container;
  el.hidden = !c.visible;
  el.classList.toggle('disabled', !c.enabled);
  el.classList.toggle('readonly', !!c.readOnly);
  el.classList.toggle('default', !!c.default);
  el.classList.toggle('numeric', !!c.numeric);
  el.title = c.tip || '';
  if (c.status) el.dataset.status = c.status;
  else delete el.dataset.status;
  colourOf(c, el);
  fontOf(c, el);
  el.classList.toggle('hand', c.cursor === 'hand');
  switch (c.kind) {
    case 'entry': case 'spin': case 'combo': case 'dropcombo': case 'text': case 'richtext':
      // What the user is typing stays until it is sent.
      if (!(el.dataset.dirty === '1' && document.activeElement === el)) {
        if (el.value !== c.text) el.value = c.text;
        el.dataset.dirty = '0';
      }
      noteTextSelection(el, c);
      if (c.maxChars) el.maxLength = c.maxChars;
      el.disabled = !c.enabled;
      el.readOnly = !!c.readOnly;
      el.style.textTransform = c.upper ? 'uppercase' : '';
      if (el.arrows) placeSpinArrows(el, c);
      if (el.choices) fillChoices(el, c.items || []);
      break;
    case 'droplist': {
      const items = c.items || [];
      if (el.options.length !== items.length || items.some((t, i) => el.options[i].value !== t)) {
        const shown = c.itemCells ? itemsInColumns(c.itemCells) : items;
        el.replaceChildren(...items.map((t, i) => new Option(shown[i], t)));
      }
      el.classList.toggle('columns', !!c.itemCells);
      el.value = c.text;
      el.disabled = !c.enabled;
      break;
    }
    case 'button': case 'toolbutton':
      updateButton(el, c);
      break;
    case 'check': case 'radio': {
      const box = el.firstChild;
      box.checked = !!c.checked;
      box.disabled = !c.enabled;
      el.lastChild.textContent = caption(c.text);
      break;
    }
    case 'prompt': case 'string':
      el.textContent = caption(c.text);
      break;
    case 'group': case 'option':
      el.firstChild.textContent = caption(c.text);
      break;
    case 'image':
      if (el.dataset.icon !== c.text) {
        el.dataset.icon = c.text;
        el.replaceChildren(...[shownPicture(d, c)].filter(Boolean));
      }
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
  fitCaption(el, c);
}

// A button shows its icon (with its tooltip) and its caption; one with only an icon is named by
// its tooltip for screen readers.
function updateButton(el, c) {
  const text = caption(c.text).trim();
  const label = el.querySelector('.caption');
  if (label.textContent !== text) label.textContent = text;
  const icon = c.icon || '';
  if (el.dataset.icon !== icon) {
    el.dataset.icon = icon;
    el.querySelector('img.icon')?.remove();
    const img = iconImage(icon);
    if (img) el.prepend(img);
    else if (!text && c.tip) label.textContent = c.tip.split('\n')[0];
  }
  el.classList.toggle('icon-only', !!c.icon && !text);
  if (!text && c.tip) el.setAttribute('aria-label', c.tip);
  el.disabled = !c.enabled;
}

// A caption wider than the place its window gave it is drawn smaller rather than cut.
function fitCaption(el, c) {
  if (!['prompt', 'string', 'check', 'radio', 'button', 'toolbutton'].includes(c.kind) || el.hidden) return;
  if (c.font && c.font.name && FIXED_FACES.test(c.font.name)) return;   // laid out by its characters
  const text = `${c.text}|${c.at.w}`;
  if (el.dataset.fitted === text) return;
  el.dataset.fitted = text;
  el.style.fontSize = '';
  for (let size = 11; size >= 8 && el.scrollWidth > el.clientWidth; --size) el.style.fontSize = `${size}px`;
}

// ---- lists ----------------------------------------------------------------------------------------

function listSignature(c) {
  return JSON.stringify([c.columns, c.rows, c.cellStyles, c.icons]);
}

function cellContent(td, text, style, column, icons) {
  const icon = style && style.icon ? iconImage(icons[style.icon - 1]) : null;
  if (icon) td.append(icon);
  if (column.iconOnly && icon) {
    td.title = text;
    td.classList.add('icon-cell');
  } else {
    td.append(document.createTextNode(text));
  }
}

// The row of group headings over the column headings, each spanning its run of columns of one
// group (cells, not column headings: a group is not a column to sort by); none without groups.
function columnGroups(columns, widths) {
    if (!columns.some((col) => col.group)) return null;
    const tr = document.createElement('tr');
    tr.className = 'column-groups';
    for (let i = 0; i < columns.length;) {
        let end = i + 1;
        while (columns[i].group && end < columns.length && columns[end].group === columns[i].group) ++end;
        const td = document.createElement('td');
        td.className = 'column-group';
        td.textContent = columns[i].group || '';
        td.colSpan = end - i;
        td.style.width = `${widths.slice(i, end).reduce((a, b) => a + b, 0)}px`;
        tr.append(td);
        i = end;
    }
    return tr;
}

const CELL_PADDING = 7;   // a cell's padding either side, and a pixel of rounding
const CELL_ICON = 15;     // an icon before a cell's text, with its margin

// The width a cell needs to show its text whole, in the list's font.
function cellWidth(text, style, look) {
  const font = `${look.fontStyle} ${style && style.bold ? 'bold' : look.fontWeight} ${look.fontSize} ${look.fontFamily}`;
  return Math.ceil(textPixels(text || '', font)) + CELL_PADDING + (style && style.icon ? CELL_ICON : 0);
}

// Each column's width in pixels: what the window gave it, and never less than its heading. A column
// whose values are read whole (figures, dates, codes, names) is as wide as its widest value too; the
// room that takes past the list's edge comes out of the free-text columns, down to their headings.
function columnWidthsOf(el, c) {
  const least = c.columns.map((col) => (textWidth(col.header) + 4) * DLU_X);
  const widths = c.columns.map((col, i) => Math.max((col.width || 0) * DLU_X, least[i]));
  const designed = widths.reduce((a, b) => a + b, 0);
  const look = getComputedStyle(el);
  c.columns.forEach((col, i) => {
    if (!col.whole) return;
    c.rows.forEach((cells, r) => {
      widths[i] = Math.max(widths[i], cellWidth(cells[i], c.cellStyles[r] && c.cellStyles[r][i], look));
    });
  });
  let excess = widths.reduce((a, b) => a + b, 0) - Math.max(designed, el.clientWidth);
  const freeText = c.columns.map((col, i) => i).filter((i) => !c.columns[i].whole && !c.columns[i].iconOnly)
    .sort((a, b) => widths[b] - widths[a]);
  for (const i of freeText) {
    if (excess <= 0) break;
    const taken = Math.min(excess, widths[i] - least[i]);
    widths[i] -= taken;
    excess -= taken;
  }
  return widths;
}

// With a row of groups above the headings, or no headings, the columns take their widths from here.
function columnWidths(widths) {
    const group = document.createElement('colgroup');
    for (const w of widths) {
        const col = document.createElement('col');
        col.style.width = `${w}px`;
        group.append(col);
    }
    return group;
}

function updateList(d, el, c) {
  const table = el.firstChild;
  const signature = listSignature(c);
  if (el.dataset.signature !== signature) {
    el.dataset.signature = signature;
    const head = document.createElement('thead');
    const hr = document.createElement('tr');
    const widths = columnWidthsOf(el, c);
    const groups = columnGroups(c.columns, widths);
    if (groups) head.append(groups);
    table.classList.toggle('grouped', !!groups);
    c.columns.forEach((col, i) => {
      const th = document.createElement('th');
      th.textContent = col.header;
      th.style.width = `${widths[i]}px`;
      if (col.right && !col.headerLeft) th.className = 'right';
      if (col.whole) th.dataset.whole = '1';
      // Shift with the click asks the list for its own order again, where it has one.
      th.addEventListener('click', (ev) => act(d.id, { type: 'header', control: c.id, column: i + 1,
        key: (ev.shiftKey ? Key.Shift : 0) + Key.MouseLeft }));
      hr.append(th);
    });
    // A list whose columns all go without a heading draws no row of headings.
    const headed = c.columns.some((col) => col.header);
    if (headed) head.append(hr);
    const body = document.createElement('tbody');
    c.rows.forEach((cells, r) => {
      const tr = document.createElement('tr');
      tr.dataset.row = r + 1;
      if (r % 2 === 1) tr.classList.add('stripe');
      cells.forEach((text, i) => {
        const td = document.createElement('td');
        const col = c.columns[i] || {};
        const style = c.cellStyles[r] && c.cellStyles[r][i];
        cellContent(td, text, style, col, c.icons || []);
        if (col.right) td.classList.add('right');
        if (style && style.fg) td.style.color = style.fg;
        if (style && style.bg) td.style.background = style.bg;
        if (style && style.bold) td.style.fontWeight = 'bold';
        tr.append(td);
      });
      // A click tells its column and whether Shift was held, also on the highlighted row (a list may act
      // on a click in one column, or mark the rows up to a Shift-click), but the second click of a
      // double click is the double click's.
      tr.addEventListener('click', (ev) => {
        if (ev.ctrlKey || ev.detail > 1) return;
        const cell = ev.target.closest('td');
        const column = cell ? cell.cellIndex + 1 : 0;
        act(d.id, { type: 'select', control: c.id, row: r + 1, column, key: (ev.shiftKey ? Key.Shift : 0) + Key.MouseLeft });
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
    table.replaceChildren(...(groups || !headed ? [columnWidths(widths)] : []), head, body);
  }
  el.dataset.rows = c.rowCount;
  el.dataset.selected = c.selected;
  for (const tr of table.tBodies[0] ? table.tBodies[0].rows : []) {
    const on = Number(tr.dataset.row) === c.selected;
    tr.classList.toggle('selected', on);
    if (on && el.dataset.shownSelected !== String(c.selected)) {
      el.dataset.shownSelected = String(c.selected);
      scrollRowIntoView(el, tr);
    }
  }
}

// A drop list's items in their columns: each cell padded to its column's widest, in a fixed-pitch
// face (an option shows text only).
function itemsInColumns(rows) {
  const widths = [];
  for (const row of rows) row.forEach((cell, i) => { widths[i] = Math.max(widths[i] || 0, [...cell].length); });
  return rows.map((row) => row.map((cell, i) => (i + 1 < row.length ? cell + ' '.repeat(widths[i] - [...cell].length + 2) : cell))
    .join('').replace(/ /g, '\u00a0'));
}

// An entry that edits a list's cell stands over the cell of the list's highlighted row.
function placeOverCell(d, el, cell) {
  const list = d.controls.get(cell.list);
  const td = list && list.querySelector('tbody tr.selected')?.cells[cell.column - 1];
  if (!el || !td) return;
  const holder = el.parentNode.getBoundingClientRect();
  const at = td.getBoundingClientRect();
  el.style.left = `${at.left - holder.left}px`;
  el.style.top = `${at.top - holder.top}px`;
  el.style.width = `${at.width}px`;
  el.style.height = `${at.height}px`;
  el.classList.add('in-cell');
}

// Scrolls the list (only the list) so that the row shows below the list's header.
function scrollRowIntoView(list, tr) {
  const header = list.querySelector('thead')?.offsetHeight || 0;
  const top = tr.offsetTop - header;
  const bottom = tr.offsetTop + tr.offsetHeight - list.clientHeight;
  if (list.scrollTop > top) list.scrollTop = top;
  else if (list.scrollTop < bottom) list.scrollTop = bottom;
}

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

// ---- sheets ---------------------------------------------------------------------------------------

// A sheet whose tab headers are hidden draws none: its pages still change as the program brings
// a tab to the front.
function updateSheet(d, el, c, w) {
  const tabs = w.controls.filter((t) => t.kind === 'tab' && t.parent === c.id);
  const strip = el.querySelector('.tabs');
  strip.hidden = !!c.tabHeadersHidden;
  if (strip.children.length !== tabs.length) {
    strip.replaceChildren(...tabs.map((t, i) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.setAttribute('role', 'tab');
      b.addEventListener('click', () => act(d.id, { type: 'select', control: c.id, row: i + 1 }));
      return b;
    }));
  }
  tabs.forEach((t, i) => {
    const b = strip.children[i];
    b.textContent = caption(t.text);
    b.dataset.equate = t.equate;
    b.hidden = t.visible === false && !(t.id === c.currentTab);
    const current = t.id === c.currentTab;
    b.classList.toggle('current', current);
    b.setAttribute('aria-selected', String(current));
    b.tabIndex = current ? 0 : -1;
  });
}
