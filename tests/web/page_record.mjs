// What a browser test keeps to tell afterwards why it failed: every exchange of the page with the
// host, one line each (the acts, answers and starts with the host's reply, each state the page drew
// summed up as its version, windows, dialogs and whether a procedure was at work), and at the
// failure a picture of the whole page with what it showed.
import fs from 'node:fs';
import path from 'node:path';

import { elapsed, log } from './page_acts.mjs';

// A state as one line: its version, whether busy, each window (the one in front last) and dialog.
function stateLine(state) {
  const windows = (state.windows || []).map((w) => `${w.id}${w.waiting ? ' waiting' : ''} "${w.title}"`).join(', ');
  const dialogs = (state.dialogs || []).map((d) => `${d.id} ${d.kind} "${d.title || (d.lines || []).join(' ')}"`).join(', ');
  return `v${state.version}${state.busy ? ' busy' : ''} windows [${windows}] dialogs [${dialogs}]`;
}

// What the page sent: a file's bytes are left out, and a sign-in's password.
function sentText(request, url) {
  if (request.method() !== 'POST' || /upload/.test(url.pathname)) return '';
  const body = request.postData() ?? '';
  if (url.pathname !== '/api/signin') return ` ${body}`;
  try {
    return ` ${JSON.stringify({ ...JSON.parse(body), password: '(left out)' })}`;
  } catch {
    return ' (a sign-in)';
  }
}

async function exchangeLine(request) {
  const url = new URL(request.url());
  const response = await request.response();
  let answer = '';
  try {
    const body = await response.json();
    answer = url.pathname === '/api/state' ? stateLine(body) : JSON.stringify(body);
  } catch {
    answer = `(${response?.status() ?? 'no answer'})`;
  }
  return `${request.method()} ${url.pathname}${url.search}${sentText(request, url)} -> ${answer}`;
}

// Writes each of the page's requests to the host, and what came back, to `file` as it finishes:
// each line at once, so that those just before a failure are kept however the test ends.
export function recordExchanges(page, file) {
  fs.writeFileSync(file, '');
  const write = (request, what) => fs.appendFileSync(file, `[${request.madeAt} -> ${elapsed()}] ${what}\n`);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.startsWith('/api/')) request.madeAt = elapsed();
  });
  page.on('requestfinished', async (request) => {
    if (request.madeAt === undefined) return;
    write(request, await exchangeLine(request).catch((e) => `${request.url()} (${e.message})`));
  });
  page.on('requestfailed', (request) => {
    if (request.madeAt !== undefined) write(request, `${request.url()} failed`);
  });
}

// What the page shows now: the acts not yet answered and the version drawn, each window (the one in
// front marked), the message or dialog, and the top bar's notice.
function shownNow() {
  const b = document.body.dataset;
  const windows = [...document.querySelectorAll('#desktop .window')].map((w) =>
    `${w.dataset.window}${w.classList.contains('top') ? ' (in front)' : ''}${w.inert ? ' (waiting)' : ''} "${w.dataset.title}"`);
  const dialog = document.querySelector('#modal .dialog');
  return [
    `pending ${b.pending || '0'}, version ${b.version}, taken ${b.taken || '0'}, ${b.busy ? 'busy' : 'not busy'}`,
    `windows: ${windows.join(', ') || 'none'}`,
    `dialog: ${dialog ? `${dialog.dataset.kind} ${dialog.dataset.dialog}: ${dialog.innerText.replace(/\s+/g, ' ').trim()}` : 'none'}`,
    `notice: ${document.querySelector('#notice')?.textContent || ''}`,
  ].join('\n');
}

// Keeps a picture of the whole page as the failure left it, and logs what it shows.
export async function keepFailure(page, artefacts, name = 'failure') {
  if (!page || page.isClosed()) return;
  try {
    const file = path.join(artefacts, `${name}.png`);
    await page.screenshot({ path: file, fullPage: true });
    log(`the page at the failure: ${file}\n${await page.evaluate(shownNow)}`);
  } catch (e) {
    log(`the page could not be kept at the failure: ${e.message}`);
  }
}
