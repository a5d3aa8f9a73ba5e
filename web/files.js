// Files between this computer and the host. Files sent: a file chosen "From this computer" in a file
// dialog, or dropped on a window that takes files, is sent to the host, which keeps it for the
// question and hands its path to the procedure.
//
// Files received: the files the program wrote for the user (a report's PDF, an exported list): the host keeps them
// where the user saved them and offers them here, to be fetched to this machine. A new file is
// fetched at once — saved as a download, or opened in a new tab when the user asked to see it —
// and the newest stay in the top bar as links, for a browser that held the download or the tab
// back.
'use strict';

import { element } from './dom.js';
import { counted, notice, signedOut } from './net.js';

const $ = (id) => document.getElementById(id);
const SHOWN = 3;          // the newest files linked in the top bar
let newest = null;        // the newest file id handled; null until the first state was seen

const fileUrl = (f, view) => `/api/download?file=${f.id}${view ? '&view=1' : ''}${view && f.anchor ? `#${encodeURIComponent(f.anchor)}` : ''}`;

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

// Why a file was not taken when the host's answer does not say (it came from elsewhere, or none came).
function unsaid(res) {
  if (!res) return 'the connection to the server broke off.';
  if (res.status === 413) return 'it is larger than the server takes.';
  return `the server answered ${res.status}.`;
}

// Sends the files for a question (`for` is "dialog=N" or "window=N"), one after the other:
// {ids} of the files the host keeps, or {refusal} naming the first file it refused and why.
export function sendFiles(forQuestion, files) {
  return counted((async () => {
    const ids = [];
    for (const f of files) {
      const res = await fetch(`/api/upload?${forQuestion}&name=${encodeURIComponent(f.name)}`, {
        method: 'POST', credentials: 'same-origin', headers: { 'Content-Type': 'application/octet-stream' }, body: f })
        .catch(() => null);
      if (res?.status === 401) {
        signedOut();
        return { refusal: 'Sign in first.' };
      }
      const answer = res ? await res.json().catch(() => ({})) : {};
      if (!answer.ok) return { refusal: `${f.name} was not sent: ${answer.refusal || unsaid(res)}` };
      ids.push(answer.upload);
    }
    return { ids };
  })());
}
