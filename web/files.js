// The files the program wrote for the user (a report's PDF, an exported list): the host keeps them
// where the user saved them and offers them here, to be fetched to this machine. A new file is
// fetched at once — saved as a download, or opened in a new tab when the user asked to see it —
// and the newest stay in the top bar as links, for a browser that held the download or the tab
// back.
'use strict';

import { element } from './dom.js';
import { notice } from './net.js';

const $ = (id) => document.getElementById(id);
const SHOWN = 3;          // the newest files linked in the top bar
let newest = null;        // the newest file id handled; null until the first state was seen

const fileUrl = (f, view) => `/api/download?file=${f.id}${view ? '&view=1' : ''}`;

function link(f, view) {
  const a = element('a', view ? 'open' : 'save', view ? 'Open' : f.name);
  a.href = fileUrl(f, view);
  if (view) {
    a.target = '_blank';
    a.rel = 'noopener';
    a.title = `Open ${f.name} in a new tab`;
  } else {
    a.download = f.name;
    a.title = `Save ${f.name} on this computer`;
  }
  a.dataset.file = f.id;
  return a;
}

function fetchNow(f) {
  if (f.open) {
    const tab = window.open(fileUrl(f, true), '_blank');
    if (tab) tab.opener = null;
    else notice(`${f.name} is ready: open it from the top bar.`);
    return;
  }
  const a = link(f, false);
  a.hidden = true;
  document.body.append(a);
  a.click();
  a.remove();
}

export function showFiles(files) {
  const bar = $('files');
  const list = files || [];
  if (newest !== null) for (const f of list) if (f.id > newest) fetchNow(f);
  newest = list.reduce((n, f) => Math.max(n, f.id), newest ?? 0);
  bar.replaceChildren();
  for (const f of list.slice(-SHOWN).reverse()) {
    const item = element('span', 'file', '', link(f, false));
    if (/\.pdf$/i.test(f.name)) item.append(link(f, true));
    bar.append(item);
  }
  bar.hidden = list.length === 0;
}

// A new sign-in starts with no files of its own.
export function forgetFiles() { newest = null; }
