// What every browser test stands on: Chromium and Playwright's core package (or a skip), a free
// port, the host program serving an installation, a browser profile of a 1366x768 screen, and the
// host's stop.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { HOST_ANSWER_MS, log } from './page_acts.mjs';
import { recordExchanges } from './page_record.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webFolder = path.resolve(here, '..', '..', 'web');
export const CHROMIUM = process.env.QRVGL_CHROMIUM || '/usr/bin/chromium';

const SKIPPED = 77;   // ctest's SKIP_RETURN_CODE for the browser tests

export function skip(why) {
  if (process.env.QRVGL_REQUIRE_BROWSER_TEST === '1') {
    console.log(`failed: the browser test must run here, but ${why}`);
    process.exit(1);
  }
  console.log(`skipped: ${why}`);
  process.exit(SKIPPED);
}

// Playwright's Chromium, once the host program, Chromium and the package are there; else a skip.
export function browserOrSkip(qrvhost) {
  if (!qrvhost || !fs.existsSync(qrvhost)) skip(`the host program is not built (${qrvhost})`);
  if (!fs.existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM} (apt-get install -y chromium)`);
  try {
    return createRequire(path.join(webFolder, 'package.json'))('playwright-core').chromium;
  } catch {
    return skip('web/node_modules has no playwright-core (run "npm ci" in web/)');
  }
}

export async function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The host program serving `home` at the port, once it says so.
export function startHost(qrvhost, home, port) {
  return new Promise((resolve, reject) => {
    const child = spawn(qrvhost, ['--home', home, '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error(`the host did not start:\n${out}`)), HOST_ANSWER_MS);
    const take = (chunk) => {
      out += chunk;
      process.stdout.write(`host: ${chunk}`);
      if (out.includes('is served at')) {
        clearTimeout(timer);
        resolve(child);
      }
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    child.on('exit', (code) => reject(new Error(`the host ended (${code}):\n${out}`)));
  });
}

// A browser of its own (profile folder), its first page logging the page's errors and, where
// `exchanges` names a file, its exchanges with the host (page_record.mjs).
export async function openBrowser(chromium, profile, exchanges) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1366, height: 768 },
  });
  const page = context.pages()[0] || await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') log(`browser: ${m.text()}`); });
  page.on('pageerror', (e) => { throw e; });
  if (exchanges) recordExchanges(page, exchanges);
  return { context, page };
}

// How long the host may take to end once asked: its workers end first, and a host built with the
// sanitizers looks for leaks as it ends, which a loaded machine makes slow.
const STOP_MS = 120000;

// Stops the host with SIGTERM: true when it ended cleanly (exit code 0) within STOP_MS.
export async function stopHost(host) {
  if (!host || host.exitCode !== null) return true;
  const ended = new Promise((resolve) => host.once('exit', resolve));
  const asked = Date.now();
  host.kill('SIGTERM');
  const code = await Promise.race([ended, new Promise((r) => setTimeout(() => r('timeout'), STOP_MS))]);
  log(`the host answered the stop in ${Date.now() - asked} ms (${code})`);
  if (code === 'timeout') host.kill('SIGKILL');
  if (code !== 0) console.error(`the host did not end cleanly (${code})`);
  return code === 0;
}
