// The page in headless Chromium, served over http from its own folder:
// every golden case picked through the file input shows the native
// program's screen (rows and cursor, 80 by 25), offers its result file byte
// for byte and shows it as text, and names the file and its status in the
// words of the native program's --help; a file dropped anywhere on the page
// and the example run as well, and a drop the page cannot run is said so;
// runs follow one another in one page; a run-time error shows the
// console's error line and, with the status and in the view, the native
// program's check of the same input, as does an empty file; the result's
// text is copied whole by its button and selected whole by Ctrl+A; the
// file control names the file that ran;
// the page and its service worker ask for nothing outside the folder, and
// the page logs no error.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import {
  collectErrors,
  drop,
  dropItems,
  expectNativeScreen,
  native,
  openServedBrowser,
  pick,
  runsShown,
  shown,
  waitForRuns,
} from './browser_page.mjs';
import { goldenCases, pageDir } from './program.mjs';
import { nativeCheck } from './native_check.mjs';

let served;
let page;
const requests = [];
const errors = [];

before(async () => {
  served = await openServedBrowser(pageDir);
  const context = await served.browser.newContext({ acceptDownloads: true });
  // The context's requests: the page's and its service worker's.
  context.on('request', (request) =>
    requests.push({ url: request.url(), method: request.method(), body: request.postData() }),
  );
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: served.server.origin });
  page = await context.newPage();
  // The size of a laptop's screen, on which an error's explanation is to be
  // seen without scrolling.
  await page.setViewportSize({ width: 1280, height: 800 });
  collectErrors(page, errors);
  await page.goto(`${served.server.origin}/`);
});

after(() => served?.close());

// The native program's own words for a status, read from its --help here
// as a reader would: in its exit status paragraph, the clause after "0
// when" (without what it says in brackets of a refused matrix, which the
// report itself says), or the text after the code on its line.
const nativeHelp = spawnSync(native, ['--help'], { encoding: 'latin1' }).stdout;
function nativeWords(status) {
  if (status === 0) {
    const exitStatus = nativeHelp.slice(nativeHelp.indexOf('\nExit status:'));
    const clause = /\b0 when (.+?), otherwise/.exec(exitStatus.replaceAll('\n', ' '))[1];
    return clause.replace(/ \([^)]*\)/, '');
  }
  return new RegExp(`^ +${status}  +(.+)$`, 'm').exec(nativeHelp)[1];
}

test('every golden case picked through the file input', async () => {
  for (const golden of goldenCases()) {
    await pick(page, golden.input);
    const run = await shown(page);
    assert.equal(run.status, golden.status, `${golden.name}: status`);
    assert.deepEqual(run.result, golden.result, `${golden.name}: download`);
    assert.deepEqual(run.resultText, golden.result, `${golden.name}: the result file's text`);
    assert.equal(run.fileName, 'ishodnii.txt', `${golden.name}: the file's name`);
    assert.equal(run.words, nativeWords(golden.status), `${golden.name}: the status's words`);
    await expectNativeScreen(page, golden.input, golden.name);
  }
});

test("the status's words name the meaning of 0, 106 and 205, and #status keeps the number", async () => {
  const byStatus = new Map(goldenCases().map((golden) => [golden.status, golden]));
  for (const [status, starts] of [
    [0, 'the report is written'],
    [106, 'a token of ishodnii.txt is not a valid number'],
    [205, 'the sum of the even rows overflowed'],
  ]) {
    await pick(page, byStatus.get(status).input);
    assert.equal(await page.textContent('#status'), String(status));
    const words = await page.textContent('#status-words');
    assert.ok(words.startsWith(starts), `${status}: ${words}`);
    assert.equal(await page.getAttribute('#status', 'aria-describedby'), 'status-words');
  }
});

// What the page says of a result file that is not the whole report.
const resultWordRows = [
  { name: 'typical', words: '' },
  { name: 'invalid_matrix_token', words: /^rezultat\.txt is empty: the run-time error came before any of the report/ },
  { name: 'invalid_vector_token', words: /^rezultat\.txt holds only the start of the report/ },
];

test('an empty or cut result file is said so in words', async () => {
  for (const row of resultWordRows) {
    const golden = goldenCases().find((c) => c.name === row.name);
    await pick(page, golden.input);
    const run = await shown(page);
    if (row.words === '') assert.equal(run.resultWords, '', row.name);
    else assert.match(run.resultWords, row.words, row.name);
  }
});

// The names the file control shows: those of its files.
function controlNames() {
  return page.$eval('#input-file', (input) => [...input.files].map((file) => file.name));
}

test('the name of the file that ran is shown, in the outcome and in the file control', async () => {
  const golden = goldenCases().find((c) => c.name === 'typical');
  await pick(page, golden.input, 'MATRIX.TXT');
  assert.equal((await shown(page)).fileName, 'MATRIX.TXT');
  assert.deepEqual(await controlNames(), ['MATRIX.TXT']);
  await pick(page, golden.input, 'MATRIX.TXT');
  assert.deepEqual((await shown(page)).result, golden.result, 'the same file picked again runs again');
  await drop(page, golden.input);
  assert.deepEqual(await controlNames(), ['ishodnii.txt'], 'a dropped file is named in the control too');
});

// Where a file may be dropped: on the page's text, on its margins beside
// the text (the page's root and body), on the terminal.
for (const on of ['main', 'body', 'html', '#screen-box']) {
  test(`a file dropped on ${on} runs as a picked one`, async () => {
    const golden = goldenCases().find((c) => c.name === 'even_rows_mixed');
    await drop(page, golden.input, on);
    const run = await shown(page);
    assert.equal(run.status, golden.status);
    assert.deepEqual(run.result, golden.result);
    await expectNativeScreen(page, golden.input, `dropped on ${on}`);
  });
}

// Drops the page does not run: each says why, and no run is counted.
const dropRows = [
  { name: 'a text, no file', files: 0, strings: ['3 2 1 2 3 4 5 6 7 8'], says: /^The drop held no file/ },
  { name: 'two files', files: 2, strings: [], says: /^2 files were dropped, and none of them ran/ },
];

for (const row of dropRows) {
  test(`a drop of ${row.name} is said so, and runs nothing`, async () => {
    const golden = goldenCases().find((c) => c.name === 'typical');
    const runs = await runsShown(page);
    const files = Array.from({ length: row.files }, (_, at) => ({ name: `f${at}.txt`, bytes: golden.input }));
    await dropItems(page, files, row.strings);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.textContent('#message'), row.says);
    assert.equal(await runsShown(page), runs);
    // The next run clears the word.
    await pick(page, golden.input);
    assert.equal(await page.textContent('#message'), '');
  });
}

test('the example runs with one click, and its file is the one the page shows', async () => {
  const example = readFileSync(process.env.MATRIX_REPORT_EXAMPLE);
  const runs = await runsShown(page);
  await page.click('#run-example');
  await waitForRuns(page, runs + 1);
  const run = await shown(page);
  assert.equal(run.status, 0);
  assert.equal(run.fileName, 'the example ishodnii.txt');
  await expectNativeScreen(page, example, 'the example');
  const shownText = await page.textContent('#example-text');
  assert.equal(shownText, example.toString('latin1').replaceAll('\r\n', '\n').trimEnd());
});

test('the download link saves the result file', async () => {
  const golden = goldenCases().find((c) => c.name === 'square_transposed');
  await pick(page, golden.input);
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
  await pick(page, big.input);
  await pick(page, small.input);
  const run = await shown(page);
  assert.equal(run.status, small.status);
  assert.deepEqual(run.result, small.result);
  assert.deepEqual(run.resultText, small.result);
  await expectNativeScreen(page, small.input, 'second run');
});

test('a run-time error shows the console error line', async () => {
  const input = '2 2 1 2 3 x 5 6\r\n';
  await pick(page, input);
  const run = await shown(page);
  assert.equal(run.status, 106);
  assert.ok(run.screen.rows.some((row) => row.startsWith('Runtime error 106 at 0000:')), run.screen.rows.join('\n'));
  await expectNativeScreen(page, input, 'run-time error');
  const diagnosis = await page.textContent('#diagnosis');
  assert.equal(diagnosis, nativeCheck(native, Buffer.from(input)).output.toString('latin1'));
});

async function diagnosisShown() {
  return page.evaluate(() => {
    const shownNow = document.getElementById('diagnosis');
    const box = shownNow.getBoundingClientRect();
    const status = document.getElementById('status').getBoundingClientRect();
    return {
      text: shownNow.textContent,
      hidden: shownNow.hidden,
      children: shownNow.children.length,
      inLiveRegion: shownNow.closest('[role="status"]')?.id ?? null,
      inView: !shownNow.hidden && box.top >= 0 && box.bottom <= window.innerHeight && status.top >= 0,
    };
  });
}

test('a run-time error shows the check with the status, in view and in the live region; a good run clears it', async () => {
  // The token the report stops at looks like markup: it must show as it is.
  const input = Buffer.from('2 3\r\n1 2 3\r\n4 5 <b>6</b>\r\n7 8 9\r\n', 'latin1');
  const expected = nativeCheck(native, input);
  assert.equal(expected.status, 106);
  await pick(page, input);
  assert.equal((await shown(page)).status, 106, "the status stays the report's");
  const failed = await diagnosisShown();
  assert.equal(failed.text, expected.output.toString('latin1'));
  assert.equal(failed.hidden, false);
  assert.equal(failed.children, 0, 'text, not HTML');
  assert.equal(failed.inLiveRegion, 'outcome', 'said with the status');
  assert.ok(failed.inView, 'in view with the status at 1280 by 800');

  await pick(page, goldenCases().find((c) => c.name === 'typical').input);
  assert.equal((await shown(page)).status, 0);
  const good = await diagnosisShown();
  assert.deepEqual([good.text, good.hidden], ['', true]);
});

test("an empty file is said so, with the check's notes as they are", async () => {
  const expected = nativeCheck(native, Buffer.alloc(0));
  await pick(page, '');
  const run = await shown(page);
  assert.equal(run.status, 0, "the status stays the program's");
  assert.match(run.resultWords, /^The input file is empty/);
  const explained = await diagnosisShown();
  assert.equal(explained.text, expected.output.toString('latin1'));
  assert.match(explained.text, /the file is empty/);
  assert.equal(explained.inLiveRegion, 'outcome');
  assert.ok(explained.inView);
});

test("the copy button copies the result file's text to the byte", async () => {
  const golden = goldenCases().find((c) => c.name === 'all_ten_replaced');
  await pick(page, golden.input);
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.click('#copy-result');
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('copied'));
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.deepEqual(Buffer.from(copied, 'latin1'), golden.result);
});

test('Ctrl+A in the result box selects the report, and only it', async () => {
  const golden = goldenCases().find((c) => c.name === 'all_ten_replaced');
  await pick(page, golden.input);
  await page.focus('#result-text');
  await page.keyboard.press('Control+A');
  const selected = await page.evaluate(() => {
    const box = document.getElementById('result-text');
    const selection = window.getSelection();
    const range = selection.getRangeAt(0);
    return {
      ranges: selection.rangeCount,
      box: box.contains(range.commonAncestorContainer) || range.commonAncestorContainer === box,
      text: range.toString(),
      shown: selection.toString(),
    };
  });
  assert.equal(selected.ranges, 1);
  assert.ok(selected.box, 'the selection is in the box');
  assert.deepEqual(Buffer.from(selected.text, 'latin1'), golden.result);
  // As shown, the text has every line; the last line end is not drawn.
  assert.equal(selected.shown, golden.result.toString('latin1').replace(/\r\n$/, ''));
});

test("the file's text reaches neither the page's HTML nor a request", async () => {
  const unread = 'never-read-by-the-program-7q2';
  await pick(page, `1 1 5 6 ${unread}\r\n`);
  assert.equal((await shown(page)).status, 0);
  const html = await page.evaluate(() => document.documentElement.outerHTML);
  assert.ok(!html.includes(unread));
  assert.ok(requests.every((request) => !request.url.includes(unread) && !request.body));
});

test('nothing is asked for outside the page folder, and no error is logged', () => {
  assert.ok(requests.length > 0);
  const outside = requests.filter(
    (request) => !request.url.startsWith(`${served.server.origin}/`) || request.method !== 'GET',
  );
  assert.deepEqual(outside, []);
  assert.deepEqual(errors, []);
});
