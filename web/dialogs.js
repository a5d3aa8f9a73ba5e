// Dialogs: message boxes, popup menus, file and folder dialogs, the calendar, the printer dialog
// and the report preview (titled by the report it shows); the clipboard's questions are answered
// unseen (clipboard.js). One shows at a time, over the desktop;
// the procedure that asked waits for the answer. When it closes, the window's focus is given back
// to the control the procedure selected.
'use strict';

import { element } from './dom.js';
import { answerClipboard } from './clipboard.js';
import { api, notice, send } from './net.js';
import { iconUrl, refocusTop } from './windows.js';
import { sendFiles } from './files.js';

const $ = (id) => document.getElementById(id);
let shownDialog = 0;

export function renderDialog(dialogs) {
  answerClipboard(dialogs);
  const modal = $('modal');
  const d = dialogs.find((shown) => shown.kind !== 'clipboard');
  if (!d) {
    if (shownDialog) {
      shownDialog = 0;
      modal.hidden = true;
      modal.replaceChildren();
      refocusTop();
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
  const result = await send('/api/answer', a);
  if (!result.ok) {
    const r = document.querySelector('#modal .refusal');
    if (r) r.textContent = result.refusal;
    else notice(result.refusal);
  }
}

function dialogFrame(d, title) {
  const body = element('div', 'body');
  const buttons = element('div', 'buttons');
  const box = element('div', `dialog ${d.kind}`, '', element('div', 'titlebar', '', element('span', 'title', title || '')),
    body, element('p', 'refusal'), buttons);
  box.dataset.dialog = d.id;
  box.dataset.kind = d.kind;
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-modal', 'true');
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

// The message box's icon among the runtime's standard icons.
const MESSAGE_ICONS = { exclamation: 'exclamation', warning: 'exclamation', question: 'question',
  information: 'information', asterisk: 'information', hand: 'hand', tick: 'tick' };

function buildDialog(d) {
  switch (d.kind) {
    case 'message': {
      // A message without a title of its own shows an empty title bar.
      const f = dialogFrame(d, d.title);
      const url = iconUrl(MESSAGE_ICONS[d.icon]);
      if (url) {
        const icon = document.createElement('img');
        icon.className = 'icon';
        icon.src = url;
        icon.alt = d.icon;
        f.body.append(icon);
      }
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
        const url = iconUrl(item.icon);
        if (url) {   // the item's icon before its text
          const icon = document.createElement('img');
          icon.className = 'icon';
          icon.src = url;
          icon.alt = '';
          b.prepend(icon);
        }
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

// A folder's row in a file dialog: the folder icon and its name.
function folderRow(name) {
  const row = document.createElement('div');
  row.className = 'folder';
  const icon = document.createElement('img');
  icon.className = 'icon';
  icon.src = iconUrl('folder');
  icon.alt = '';
  row.append(icon, name);
  return row;
}

function fileDialog(d) {
  const f = dialogFrame(d, d.title || (d.kind === 'folder' ? 'Select a Folder' : 'Open'));
  const where = element('div', 'where');
  const list = document.createElement('div');
  list.className = 'files';
  const name = document.createElement('input');
  name.value = d.value || '';
  name.placeholder = d.kind === 'folder' ? '' : 'File name';
  let folder = '';
  const join = (a, b) => (a ? `${a}/${b}` : b);
  const heading = () => `Installation folder / ${folder}`;
  async function show(rel) {
    const res = await fetch(`/api/files?dialog=${d.id}&folder=${encodeURIComponent(rel)}`, { credentials: 'same-origin' });
    const listing = await res.json();
    if (!listing.entries) return;
    folder = listing.folder;
    where.textContent = heading();
    list.replaceChildren();
    if (folder) {
      const up = folderRow('..');
      up.addEventListener('click', () => show(folder.split('/').slice(0, -1).join('/')));
      list.append(up);
    }
    for (const e of listing.entries) {
      const row = e.folder ? folderRow(e.name) : document.createElement('div');
      if (e.folder) {
        row.addEventListener('click', () => show(join(folder, e.name)));
      } else {
        row.textContent = e.name;
        row.addEventListener('click', () => { name.value = e.name; });
        row.addEventListener('dblclick', () => answer(d, { path: join(folder, e.name) }));
      }
      list.append(row);
    }
  }
  f.body.append(where, list);
  if (d.kind === 'file') f.body.append(name);
  if (d.kind === 'file' && !d.save) f.buttons.append(fromThisComputer(d, where, heading));
  addButton(f.buttons, d.kind === 'file' && d.save ? 'Save' : 'OK', () => {
    const path = d.kind === 'folder' ? folder : join(folder, name.value);
    answer(d, { path });
  }).classList.add('default');
  addButton(f.buttons, 'Cancel', () => answer(d, {}));
  show(d.folder || '');
  return f.box;
}

// "From this computer": files of the browser's machine sent to the host, which answers the dialog
// with where it keeps them. `where` says what is being sent meanwhile, then again which of the
// server's folders is listed (`heading`).
function fromThisComputer(d, where, heading) {
  const input = document.createElement('input');
  input.type = 'file';
  input.multiple = !!d.multiple;
  input.hidden = true;
  const b = addButton(document.createElement('span'), 'From this &computer', () => input.click());
  b.classList.add('from-computer');
  input.addEventListener('change', async () => {
    const files = [...input.files];
    if (!files.length) return;
    b.disabled = true;
    where.textContent = `Sending ${files.map((f) => f.name).join(', ')}...`;
    const sent = await sendFiles(`dialog=${d.id}`, files);
    b.disabled = false;
    input.value = '';
    if (sent.refusal) {
      where.textContent = heading();
      const r = document.querySelector('#modal .refusal');
      if (r) r.textContent = sent.refusal;
      else notice(sent.refusal);
      return;
    }
    answer(d, { uploads: sent.ids });
  });
  const holder = b.parentNode;
  holder.append(input);
  return holder;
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
  addButton(f.buttons, 'Print', () =>
    answer(d, { print: true, copies: Number(copies.value) || 0, pressed: [] })).classList.add('default');
  f.buttons.append(copies);
  // "Email Report (pdf)", "Generate PDF File", "Export This Report": each closes the preview and
  // goes on with what it names at once.
  d.buttons.forEach((caption, i) => {
    addButton(f.buttons, caption, () => answer(d, { print: false, pressed: [i] }));
  });
  addButton(f.buttons, 'Close', () => answer(d, { print: false, pressed: [] }));
  return f.box;
}
