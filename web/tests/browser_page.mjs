// What the browser tests share: the static server of a page folder, headless
// Chromium driven by playwright-core, and the page's hooks (pick or drop a
// file, wait for its run, read the terminal, the status, the result file).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createServer as createTcpServer } from 'node:net';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { nativeScreen } from './native_screen.mjs';

export const native = process.env.MATRIX_REPORT_NATIVE;
const chromium = process.env.MATRIX_REPORT_CHROMIUM;
// Without a browser there is nothing to test: the status that ctest takes
// for a skipped test.
if (!chromium || chromium.endsWith('-NOTFOUND')) {
  console.log('skipped: no Chromium found (MATRIX_REPORT_CHROMIUM)');
  process.exit(77);
}
if (!native) throw new Error('MATRIX_REPORT_NATIVE names the native program');

const here = path.dirname(fileURLToPath(import.meta.url));
const modules = process.env.NODE_PATH || path.join(here, '..', 'node_modules');
export const requireModule = createRequire(path.join(modules, 'index.js'));
const { chromium: playwright } = requireModule('playwright-core');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.txt': 'text/plain',
  '.svg': 'image/svg+xml',
};

// A static server of one folder alone, on the loopback; `port` 0 takes a
// free one. `stop()` ends it and every connection it holds, as a server
// that has gone. `asked`, when given, gets the path of every request.
export function serve(folder, port = 0, asked = null) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (asked) asked.push(name);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    try {
      if (!file.startsWith(folder + path.sep)) throw new Error('outside');
      const body = readFileSync(file);
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) =>
    server.listen(port, '127.0.0.1', () =>
      resolve({
        origin: `http://127.0.0.1:${server.address().port}`,
        port: server.address().port,
        stop() {
          server.closeAllConnections();
          return new Promise((done) => server.close(() => done()));
        },
      }),
    ),
  );
}

// A server that takes every connection on `port` and never answers, as a
// server that hangs.
export function hang(port) {
  const sockets = new Set();
  const server = createTcpServer((socket) => {
    sockets.add(socket);
    socket.on('error', () => {});
  });
  return new Promise((resolve) =>
    server.listen(port, '127.0.0.1', () =>
      resolve({
        stop() {
          for (const socket of sockets) socket.destroy();
          return new Promise((done) => server.close(() => done()));
        },
      }),
    ),
  );
}

const browserOptions = {
  executablePath: chromium,
  headless: true,
  args: [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
};

// The browser, whose every context is a private window of its own.
export function launch() {
  return playwright.launch(browserOptions);
}

// The page folder served and a browser launched, for a test file's
// tests; `close()` ends both.
export async function openServedBrowser(folder) {
  const server = await serve(path.resolve(folder));
  const browser = await launch();
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.stop();
    },
  };
}

// A browser context on a profile of its own, kept in `profile`.
export function launchWithProfile(profile) {
  return playwright.launchPersistentContext(profile, browserOptions);
}

// Every error the page logs or throws, to be found empty at the end.
export function collectErrors(page, errors) {
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
}

// ---- The page's hooks --------------------------------------------------------

// `#status`'s data-runs counts the runs the page has shown whole.
export async function runsShown(page) {
  return Number(await page.getAttribute('#status', 'data-runs'));
}

export async function waitForRuns(page, count) {
  await page.waitForFunction((n) => document.getElementById('status').dataset.runs === String(n), count);
}

export async function pick(page, input, name = 'ishodnii.txt') {
  const before = await runsShown(page);
  await page.setInputFiles('#input-file', { name, mimeType: 'text/plain', buffer: Buffer.from(input) });
  await waitForRuns(page, before + 1);
}

// A drop of the given files (each a name and its bytes) and, when
// `strings` is given, of text items besides, on the element that `on`
// selects (the page's body, by default, outside its text).
export function dropItems(page, files, strings = [], on = 'body') {
  return page.evaluate(
    ({ files: dropped, strings: texts, on: selector }) => {
      const transfer = new DataTransfer();
      for (const { name, bytes } of dropped) {
        transfer.items.add(new File([new Uint8Array(bytes)], name, { type: 'text/plain' }));
      }
      for (const text of texts) transfer.items.add(text, 'text/plain');
      const zone = document.querySelector(selector);
      zone.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    },
    { files: files.map(({ name, bytes }) => ({ name, bytes: [...bytes] })), strings, on },
  );
}

export async function drop(page, input, on = 'body') {
  const before = await runsShown(page);
  await dropItems(page, [{ name: 'ishodnii.txt', bytes: Buffer.from(input) }], [], on);
  await waitForRuns(page, before + 1);
}

// The terminal as xterm.js's DOM renderer draws it: its rows, and where
// the cursor is drawn (0-based column and row), or null.
export function screen(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('.xterm-rows > div')];
    const text = (node) => node.textContent.replaceAll('\u00a0', ' ');
    const cursor = document.querySelector('.xterm-rows .xterm-cursor');
    let at = null;
    if (cursor) {
      const row = rows.indexOf(cursor.closest('.xterm-rows > div'));
      const before = document.createRange();
      before.setStart(rows[row], 0);
      before.setEndBefore(cursor);
      at = { col: before.toString().length, row };
    }
    return { rows: rows.map((row) => text(row).trimEnd()), cursor: at };
  });
}

// The shown outcome of the last run: the status, the download's bytes, the
// result file's text (as bytes, one per character), the status's words,
// the file's name, the word on the result file, and the terminal.
export async function shown(page) {
  const status = await page.textContent('#status');
  const href = await page.getAttribute('a[download="rezultat.txt"]', 'href');
  const prefix = 'data:application/octet-stream;base64,';
  assert.ok(href.startsWith(prefix), href.slice(0, 40));
  const texts = await page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      resultText: text('result-text'),
      words: text('status-words'),
      fileName: text('file-name'),
      resultWords: text('result-words'),
    };
  });
  return {
    status: Number(status),
    result: Buffer.from(href.slice(prefix.length), 'base64'),
    resultText: Buffer.from(texts.resultText, 'latin1'),
    words: texts.words,
    fileName: texts.fileName,
    resultWords: texts.resultWords,
    screen: await screen(page),
  };
}

export async function expectNativeScreen(page, input, label) {
  const expected = await nativeScreen(native, Buffer.from(input));
  const got = await screen(page);
  assert.deepEqual(got.rows, expected.rows, `${label}: rows`);
  assert.deepEqual(got.cursor, expected.cursor, `${label}: cursor`);
}

// axe-core's checks of the page as it stands, put into the page by the
// driver rather than by a script element, so that the page's policy stays
// as it is; what comes back is the violations, each with its rule and the
// elements it found.
const axeSource = readFileSync(requireModule.resolve('axe-core/axe.min.js'), 'utf8');

export async function accessibilityViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.map((violation) => ({
      rule: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.map((node) => node.target.join(' ')),
    }));
  });
}
