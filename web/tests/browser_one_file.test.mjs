// The one-file page, matrix_report.html, opened as a file (file://) in
// headless Chromium, as from a USB stick or an e-mail: golden cases picked
// in it give the native program's result file, status and screen; its
// policy allows its inline scripts and styles by their digests alone, the
// compiling of its program and data: images, and nothing is fetched; the
// example runs from the file itself; axe-core finds nothing, light and
// dark. Printed, it and the served page give the whole report, and after an
// error its explanation, without the controls.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibilityViolations,
  collectErrors,
  expectNativeScreen,
  launch,
  openServedBrowser,
  pick,
  runsShown,
  shown,
  waitForRuns,
} from './browser_page.mjs';
import { goldenCases, pageDir, pageFile } from './program.mjs';

const oneFile = pathToFileURL(path.join(path.resolve(pageDir), 'matrix_report.html')).href;
const golden = (name) => goldenCases().find((c) => c.name === name);
let browser;

before(async () => {
  browser = await launch();
});

after(() => browser?.close());

async function openOneFile(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  const errors = [];
  const requests = [];
  collectErrors(page, errors);
  context.on('request', (request) => requests.push(request.url()));
  await page.goto(oneFile);
  return { context, page, errors, requests };
}

const oneFileCases = [
  'typical',
  'square_transposed',
  'all_ten_replaced',
  'too_large',
  'invalid_vector_token',
  'row_sum_overflow',
];

test('opened as a file, the one file runs the report as the native program does', async () => {
  const { context, page, errors, requests } = await openOneFile();
  assert.ok(!(await page.isVisible('#needs-server')), 'no word that it must be served');
  for (const name of oneFileCases) {
    const row = golden(name);
    await pick(page, row.input);
    const run = await shown(page);
    assert.equal(run.status, row.status, name);
    assert.deepEqual(run.result, row.result, `${name}: download`);
    assert.deepEqual(run.resultText, row.result, `${name}: text`);
    assert.ok(run.words !== '', `${name}: the status's words`);
    await expectNativeScreen(page, row.input, name);
  }
  const runs = await runsShown(page);
  await page.click('#run-example');
  await waitForRuns(page, runs + 1);
  assert.equal((await shown(page)).status, 0, 'the example, from the file itself');
  assert.deepEqual(requests, [oneFile], 'nothing is fetched but the file itself');
  assert.deepEqual(errors, []);
  await context.close();
});

// The policy's directives, each a list of its sources.
function directives(html) {
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html)[1];
  return new Map(
    policy.split(';').map((part) => {
      const [name, ...sources] = part.trim().split(/\s+/);
      return [name, sources];
    }),
  );
}

function digests(texts) {
  return texts.map((text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`).sort();
}

test("the one file's policy names its inline scripts and styles by their digests, and allows nothing else", () => {
  const html = pageFile('matrix_report.html').toString('utf8');
  const policy = directives(html);
  assert.deepEqual([...policy.keys()].sort(), ['base-uri', 'default-src', 'form-action', 'img-src', 'script-src', 'style-src']);
  assert.deepEqual(policy.get('default-src'), ["'none'"]);
  assert.deepEqual(policy.get('img-src'), ['data:']);
  const scripts = [...html.matchAll(/<script(?: type="module")?>([\s\S]*?)<\/script>/g)].map((match) => match[1]);
  const styles = [...html.matchAll(/<style>([\s\S]*?)<\/style>/g)].map((match) => match[1]);
  assert.equal(scripts.length, 2, 'the program and the page');
  assert.equal(styles.length, 2, "the terminal's and the page's");
  assert.deepEqual(policy.get('script-src').filter((source) => source !== "'wasm-unsafe-eval'").sort(), digests(scripts));
  assert.ok(policy.get('script-src').includes("'wasm-unsafe-eval'"));
  assert.deepEqual([...policy.get('style-src')].sort(), digests(styles));
  assert.doesNotMatch(html, /<(link|script)[^>]*\s(href|src)="(?!data:)/, 'no file of its own');
  assert.doesNotMatch(html, /manifest/);
});

for (const colorScheme of ['light', 'dark']) {
  test(`axe-core finds nothing in the one file (${colorScheme}), before a run, after a report, an error, an empty file`, async () => {
    const { context, page, errors } = await openOneFile({ colorScheme });
    await page.waitForFunction(() => document.getElementById('offline-note').textContent !== '');
    assert.deepEqual(await accessibilityViolations(page), [], 'before a run');
    await pick(page, golden('all_ten_replaced').input);
    assert.deepEqual(await accessibilityViolations(page), [], 'after a report');
    await pick(page, golden('invalid_vector_token').input);
    assert.deepEqual(await accessibilityViolations(page), [], 'after a run-time error');
    await pick(page, '');
    await page.click('#copy-result');
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.deepEqual(await accessibilityViolations(page), [], 'after an empty file, and a copy');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// What print media shows: the result box whole, the explanation, and no
// visible control.
function printed(page) {
  return page.evaluate(() => {
    const result = document.getElementById('result-text');
    const diagnosis = document.getElementById('diagnosis');
    const controls = [...document.querySelectorAll('button, input, a[href]')].filter(
      (element) => element.getClientRects().length > 0,
    );
    return {
      whole: result.scrollHeight <= result.clientHeight + 1,
      text: result.textContent,
      explained: diagnosis.getClientRects().length > 0 ? diagnosis.textContent : null,
      controls: controls.map((element) => element.id || element.tagName),
    };
  });
}

async function expectPrinted(page, label) {
  const big = golden('all_ten_replaced');
  await pick(page, big.input);
  await page.emulateMedia({ media: 'print' });
  const report = await printed(page);
  assert.ok(report.whole, `${label}: the whole report is printed`);
  assert.deepEqual(Buffer.from(report.text, 'latin1'), big.result);
  assert.deepEqual(report.controls, [], `${label}: no controls`);
  assert.equal(report.explained, null);
  await page.emulateMedia({ media: 'screen' });
  await pick(page, golden('invalid_vector_token').input);
  await page.emulateMedia({ media: 'print' });
  const error = await printed(page);
  assert.match(error.explained ?? '', /ishodnii\.txt:\d+:\d+:/, `${label}: the explanation is printed`);
  assert.deepEqual(error.controls, []);
  const pdf = await page.pdf();
  assert.ok(pdf.length > 0);
  await page.emulateMedia({ media: 'screen' });
}

test('printed, the one file gives the whole report and the explanation, without the controls', async () => {
  const { context, page, errors } = await openOneFile();
  await expectPrinted(page, 'the one file');
  assert.deepEqual(errors, []);
  await context.close();
});

test('printed, the served page gives the same', async () => {
  const served = await openServedBrowser(pageDir);
  try {
    const page = await served.browser.newPage();
    await page.goto(`${served.server.origin}/`);
    await expectPrinted(page, 'the served page');
  } finally {
    await served.close();
  }
});
