// The page as an app, in headless Chromium: a first visit fetches each
// file once; after it the page loads and runs with its server gone and the
// network off, with the same bytes as before, and from what is kept when
// the server hangs; a new release, served, is kept in the background and
// offered in a word, and shows at the next load; a program download that
// fails is tried again at the next pick; the manifest makes it installable.
// Opened as a file (file://), where the browser runs none of its program,
// the served page says so and points to the one-file page; served, it
// never says so, not even while its scripts are still on their way.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibilityViolations,
  collectErrors,
  expectNativeScreen,
  hang,
  launch,
  launchWithProfile,
  pick,
  serve,
  shown,
} from './browser_page.mjs';
import { goldenCases, pageDir } from './program.mjs';

let browser;
let folder;

before(async () => {
  browser = await launch();
  // A copy of the page that the test can make a new release of.
  folder = mkdtempSync(path.join(tmpdir(), 'matrix-report-page-'));
  cpSync(path.resolve(pageDir), folder, { recursive: true });
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const golden = (name) => goldenCases().find((c) => c.name === name);

// The names of the caches the service worker keeps.
function keptCaches(page) {
  return page.evaluate(() => caches.keys());
}

async function waitForKept(page, release) {
  for (let waited = 0; waited < 10000; waited += 50) {
    const names = await keptCaches(page);
    if (names.length === 1 && names[0].endsWith(release)) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail(`release ${release} was never the only one kept: ${await keptCaches(page)}`);
}

const releaseLine = /^const release = '([0-9a-f]+)';$/m;

test('after one visit the page loads and runs offline; a new release is offered, then shown', async () => {
  let server = await serve(folder);
  const { port, origin } = server;
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  collectErrors(page, errors);
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));

  try {
    await page.goto(`${origin}/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const release = releaseLine.exec(readFileSync(path.join(folder, 'service_worker.js'), 'latin1'))[1];
    await waitForKept(page, release);
    const typical = golden('typical');
    await pick(page, typical.input);
    const online = await shown(page);

    // The server gone and the network off: the page comes from what is kept.
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    for (const name of ['typical', 'invalid_vector_token', 'row_sum_overflow']) {
      const offline = golden(name);
      await pick(page, offline.input);
      const run = await shown(page);
      assert.equal(run.status, offline.status, name);
      assert.deepEqual(run.result, offline.result, name);
      assert.deepEqual(run.resultText, offline.result, name);
      assert.ok(run.words !== '', `${name}: the status's words, from the program's --help`);
      await expectNativeScreen(page, offline.input, `${name} offline`);
    }
    await pick(page, typical.input);
    assert.deepEqual((await shown(page)).result, online.result, 'the same bytes as online');

    // A new release: a changed page, and the worker with its new digest.
    const indexFile = path.join(folder, 'index.html');
    const nextPage = readFileSync(indexFile, 'utf8').replace('<title>Matrix report</title>', '<title>Matrix report, next</title>');
    writeFileSync(indexFile, nextPage);
    const workerFile = path.join(folder, 'service_worker.js');
    const next = `${release.startsWith('0') ? '1' : '0'}${release.slice(1)}`;
    const nextWorker = readFileSync(workerFile, 'latin1').replace(releaseLine, `const release = '${next}';`);
    writeFileSync(workerFile, nextWorker);
    server = await serve(folder, port);
    await context.setOffline(false);
    await page.reload();
    assert.equal(await page.title(), 'Matrix report', 'the kept copy answers first');
    await waitForKept(page, next);
    await page.waitForSelector('#new-version', { state: 'visible' });
    assert.deepEqual(await accessibilityViolations(page), [], 'axe-core with the word of a new version');
    await pick(page, typical.input);
    assert.deepEqual((await shown(page)).result, typical.result, 'the page runs on while the word shows');
    await Promise.all([page.waitForEvent('load'), page.click('#load-new-version')]);
    assert.equal(await page.title(), 'Matrix report, next', 'the word loads the new release');
    assert.ok(!(await page.isVisible('#new-version')));

    await server.stop();
    await context.setOffline(true);
    await page.reload();
    assert.equal(await page.title(), 'Matrix report, next', 'the new release is kept, and the old one dropped');
    await pick(page, typical.input);
    assert.deepEqual((await shown(page)).result, typical.result);

    assert.deepEqual(requests.filter((url) => !url.startsWith(`${origin}/`)), []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.stop();
  }
});

test('a first visit fetches each file once', async () => {
  const asked = [];
  const server = await serve(folder, 0, asked);
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const release = releaseLine.exec(readFileSync(path.join(folder, 'service_worker.js'), 'latin1'))[1];
    await waitForKept(page, release);
    await page.click('#run-example');
    await page.waitForFunction(() => document.getElementById('status').dataset.runs === '1');
    const twice = asked.filter((name, at) => asked.indexOf(name) !== at);
    assert.deepEqual(twice, [], `asked: ${asked.join(' ')}`);
    assert.ok(asked.includes('/matrix_report.wasm') && asked.includes('/'), asked.join(' '));
  } finally {
    await context.close();
    await server.stop();
  }
});

test('after one visit a server that never answers holds nothing: the page runs within 6 s', async () => {
  const server = await serve(folder);
  const context = await browser.newContext();
  let hanging = null;
  try {
    const page = await context.newPage();
    const errors = [];
    collectErrors(page, errors);
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.waitForFunction(() => document.getElementById('offline-note').textContent !== '');
    await server.stop();
    hanging = await hang(server.port);
    const started = Date.now();
    await page.reload({ timeout: 6000 });
    const slow = golden('square_transposed');
    await pick(page, slow.input);
    assert.deepEqual((await shown(page)).result, slow.result);
    assert.ok(Date.now() - started < 6000, `ran after ${Date.now() - started} ms`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await hanging?.stop();
  }
});

test('a program download that fails is tried again at the next pick', async () => {
  const server = await serve(folder);
  // No worker, so that the page's own download is the one that fails.
  const context = await browser.newContext({ serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    let failed = 0;
    await page.route('**/matrix_report.wasm', (route) => {
      if (failed > 0) return route.continue();
      failed += 1;
      return route.abort('connectionreset');
    });
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.textContent('#message'), /could not be loaded.*tried again/);
    const typical = golden('typical');
    await pick(page, typical.input);
    const run = await shown(page);
    assert.equal(run.status, 0);
    assert.deepEqual(run.result, typical.result);
    assert.equal(await page.textContent('#message'), '', 'the word of the failure is gone');
    assert.equal(failed, 1);
  } finally {
    await context.close();
    await server.stop();
  }
});

test('the manifest makes the page installable', async () => {
  // In a browser profile of its own: a private window installs nothing.
  const profile = mkdtempSync(path.join(tmpdir(), 'matrix-report-profile-'));
  const server = await serve(folder);
  const context = await launchWithProfile(profile);
  try {
    const page = await context.newPage();
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const devtools = await context.newCDPSession(page);
    const manifest = await devtools.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(JSON.parse(manifest.data).start_url, './');
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('opened as a file, the served page points to the one-file page', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(path.resolve(pageDir), 'index.html')).href);
  assert.ok(await page.isVisible('#needs-server'));
  const words = await page.textContent('#needs-server');
  assert.match(words, /matrix_report\.html/);
  assert.doesNotMatch(words, /http\.server/, 'no server to run');
  assert.ok(await page.isDisabled('#input-file'), 'no file can be chosen to do nothing');
  assert.ok(await page.isDisabled('#run-example'));
  await context.close();
});

test('served, the page never says it must be served, not even while its scripts load', async () => {
  const server = await serve(path.resolve(pageDir));
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    // The page's scripts held back, as on a slow network.
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route(/\/(page|xterm)\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(`${server.origin}/`, { waitUntil: 'commit' });
    await page.waitForSelector('#offline-note', { state: 'attached' });
    assert.ok(!(await page.isVisible('#needs-server')));
    assert.ok(await page.isEnabled('#input-file'));
    const before = await page.$eval('#outcome', (element) => element.getBoundingClientRect().top);
    release();
    await page.waitForFunction(() => document.querySelectorAll('.xterm-rows > div').length === 25);
    const after = await page.$eval('#outcome', (element) => element.getBoundingClientRect().top);
    assert.equal(after, before, 'nothing above the outcome moves when the scripts come');
  } finally {
    await context.close();
    await server.stop();
  }
});
