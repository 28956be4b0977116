// The page in headless Chromium, served over http from its own folder:
// every golden case picked through the file input shows the native
// program's screen (rows and cursor, 80 by 25) and offers its result file
// byte for byte; a dropped file runs as well; runs follow one another in
// one page; a run-time error shows the console's error line and, under the
// terminal, the native program's check of the same input; the page asks
// for nothing outside its folder and logs no error.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { goldenCases, pageDir } from './program.mjs';
import { nativeCheck } from './native_check.mjs';
import { nativeScreen } from './native_screen.mjs';

const native = process.env.MATRIX_REPORT_NATIVE;
const chromium = process.env.MATRIX_REPORT_CHROMIUM;
// Without a browser there is nothing to test: the status that ctest takes
// for a skipped test.
if (!chromium || chromium.endsWith('-NOTFOUND')) {
  console.log('skipped: no Chromium found (MATRIX_REPORT_CHROMIUM)');
  process.exit(77);
}
const modules = process.env.NODE_PATH || path.join(import.meta.dirname, '..', 'node_modules');
const require = createRequire(path.join(modules, 'index.js'));
const { chromium: playwright } = require('playwright-core');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain',
  '.svg': 'image/svg+xml',
};

// A static server of the page folder alone, on the loopback.
function serve(folder) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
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
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server;
let origin;
let browser;
let page;
const requests = [];
const errors = [];
let runs = 0;

before(async () => {
  server = await serve(path.resolve(pageDir));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await playwright.launch({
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
  });
  page = await browser.newPage({ acceptDownloads: true });
  page.on('request', (request) =>
    requests.push({ url: request.url(), method: request.method(), body: request.postData() }),
  );
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${origin}/`);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// ---- The page's hooks --------------------------------------------------------

async function finished() {
  runs += 1;
  await page.waitForFunction(
    (n) => document.getElementById('status').dataset.runs === String(n),
    runs,
  );
}

async function pick(input) {
  await page.setInputFiles('input[type="file"]', {
    name: 'ishodnii.txt',
    mimeType: 'text/plain',
    buffer: Buffer.from(input),
  });
  await finished();
}

async function drop(input) {
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'ishodnii.txt', { type: 'text/plain' }));
    const zone = document.getElementById('drop-zone');
    zone.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, [...input]);
  await finished();
}

// The terminal as xterm.js's DOM renderer draws it.
function screen() {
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

async function shown() {
  const status = await page.textContent('#status');
  const href = await page.getAttribute('a[download="rezultat.txt"]', 'href');
  const prefix = 'data:application/octet-stream;base64,';
  assert.ok(href.startsWith(prefix), href.slice(0, 40));
  return { status: Number(status), result: Buffer.from(href.slice(prefix.length), 'base64'), screen: await screen() };
}

async function expectNativeScreen(input, label) {
  const expected = await nativeScreen(native, Buffer.from(input));
  const got = await screen();
  assert.deepEqual(got.rows, expected.rows, `${label}: rows`);
  assert.deepEqual(got.cursor, expected.cursor, `${label}: cursor`);
}

// ---- The tests ---------------------------------------------------------------

test('every golden case picked through the file input', async () => {
  for (const golden of goldenCases()) {
    await pick(golden.input);
    const run = await shown();
    assert.equal(run.status, golden.status, `${golden.name}: status`);
    assert.deepEqual(run.result, golden.result, `${golden.name}: download`);
    await expectNativeScreen(golden.input, golden.name);
  }
});

test('a dropped file runs as a picked one', async () => {
  const golden = goldenCases().find((c) => c.name === 'typical');
  await drop(golden.input);
  const run = await shown();
  assert.equal(run.status, golden.status);
  assert.deepEqual(run.result, golden.result);
  await expectNativeScreen(golden.input, 'dropped');
});

test('the download link saves the result file', async () => {
  const golden = goldenCases().find((c) => c.name === 'square_transposed');
  await pick(golden.input);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.click('a[download="rezultat.txt"]'),
  ]);
  assert.equal(download.suggestedFilename(), 'rezultat.txt');
  const saved = readFileSync(await download.path());
  assert.deepEqual(saved, golden.result);
});

test('two runs in a row: the second shows only its own run', async () => {
  const cases = goldenCases();
  const big = cases.find((c) => c.name === 'all_ten_replaced');
  const small = cases.find((c) => c.name === 'too_large');
  await pick(big.input);
  await pick(small.input);
  const run = await shown();
  assert.equal(run.status, small.status);
  assert.deepEqual(run.result, small.result);
  await expectNativeScreen(small.input, 'second run');
});

test('a run-time error shows the console error line', async () => {
  const input = '2 2 1 2 3 x 5 6\r\n';
  await pick(input);
  const run = await shown();
  assert.equal(run.status, 106);
  assert.ok(run.screen.rows.some((row) => row.startsWith('Runtime error 106 at 0000:')), run.screen.rows.join('\n'));
  await expectNativeScreen(input, 'run-time error');
  const diagnosis = await page.textContent('#diagnosis');
  assert.equal(diagnosis, nativeCheck(native, Buffer.from(input)).output.toString('latin1'));
});

async function diagnosisShown() {
  return page.evaluate(() => {
    const shown = document.getElementById('diagnosis');
    return { text: shown.textContent, hidden: shown.hidden, children: shown.children.length };
  });
}

test('a run-time error shows the check under the terminal; a good run clears it', async () => {
  // The token the report stops at looks like markup: it must show as it is.
  const input = Buffer.from('2 3\r\n1 2 3\r\n4 5 <b>6</b>\r\n7 8 9\r\n', 'latin1');
  const expected = nativeCheck(native, input);
  assert.equal(expected.status, 106);
  await pick(input);
  assert.equal((await shown()).status, 106, 'the status stays the report\'s');
  const failed = await diagnosisShown();
  assert.equal(failed.text, expected.output.toString('latin1'));
  assert.equal(failed.hidden, false);
  assert.equal(failed.children, 0, 'text, not HTML');

  await pick(goldenCases().find((c) => c.name === 'typical').input);
  assert.equal((await shown()).status, 0);
  assert.deepEqual(await diagnosisShown(), { text: '', hidden: true, children: 0 });
});

test("the file's text reaches neither the page's HTML nor a request", async () => {
  const unread = 'never-read-by-the-program-7q2';
  await pick(`1 1 5 6 ${unread}\r\n`);
  assert.equal((await shown()).status, 0);
  const html = await page.evaluate(() => document.documentElement.outerHTML);
  assert.ok(!html.includes(unread));
  assert.ok(requests.every((request) => !request.url.includes(unread) && !request.body));
});

test('nothing is asked for outside the page folder, and no error is logged', () => {
  assert.ok(requests.length > 0);
  const outside = requests.filter(
    (request) => !request.url.startsWith(`${origin}/`) || request.method !== 'GET',
  );
  assert.deepEqual(outside, []);
  assert.deepEqual(errors, []);
});
