// The page's verify in headless Chromium: an old rezultat.txt, chosen in its
// own control or dropped (a file of that name in any case goes there, with
// or without its input), is held against the report of the input by the
// program's --verify, whose lines and status the page shows as the native
// program gives them for a folder of the same two files; the lines stand in
// the outcome's live region, the first difference in view, even on a
// phone; nothing is written, nothing is fetched, and a Stop button goes
// back to the report; all of it by keyboard alone, and printed without the
// controls. The one file does the same opened as a file, and axe-core
// finds nothing in these states, light, dark and on a phone.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  accessibilityViolations,
  collectErrors,
  dropItems,
  native,
  openServedBrowser,
  pick,
  runsShown,
  waitForRuns,
} from './browser_page.mjs';
import { goldenCases, pageDir } from './program.mjs';
import { nativeVerify } from './native_check.mjs';

const golden = (name) => goldenCases().find((c) => c.name === name);
const oneFile = pathToFileURL(path.join(path.resolve(pageDir), 'matrix_report.html')).href;
let served;

before(async () => {
  served = await openServedBrowser(pageDir);
});

after(() => served?.close());

async function openPage(options = {}, address = `${served.server.origin}/`) {
  const context = await served.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  const requests = [];
  collectErrors(page, errors);
  context.on('request', (request) => requests.push({ url: request.url(), body: request.postData() }));
  await page.goto(address);
  return { context, page, errors, requests };
}

async function pickOld(page, bytes, name = 'rezultat.txt') {
  const before = await runsShown(page);
  await page.setInputFiles('#archived-file', { name, mimeType: 'text/plain', buffer: Buffer.from(bytes) });
  await waitForRuns(page, before + 1);
}

async function dropFiles(page, files) {
  const before = await runsShown(page);
  await dropItems(page, files);
  await waitForRuns(page, before + 1);
}

// What the outcome shows of a verify: the status, its words, the lines as
// bytes, where they stand, and what else the page shows of the run.
function verifyShown(page) {
  return page.evaluate(() => {
    const lines = document.getElementById('diagnosis');
    const box = lines.getBoundingClientRect();
    const controlName = (id) => [...document.getElementById(id).files].map((file) => file.name);
    return {
      status: Number(document.getElementById('status').textContent),
      words: document.getElementById('status-words').textContent,
      lines: lines.textContent,
      hidden: lines.hidden,
      inLiveRegion: lines.closest('[role="status"]')?.id,
      // The first line, where the first difference is said, is in view.
      firstLineInView: box.top >= 0 && box.top + 16 <= window.innerHeight,
      fileName: document.getElementById('file-name').textContent,
      archivedName: document.getElementById('archived-name').textContent,
      inputControl: controlName('input-file'),
      archivedControl: controlName('archived-file'),
      resultText: document.getElementById('result-text').textContent,
      download: !document.getElementById('download').hidden,
    };
  });
}

async function expectNativeVerify(page, input, archived, label) {
  const expected = nativeVerify(native, input, archived);
  const got = await verifyShown(page);
  assert.equal(got.status, expected.status, `${label}: status`);
  assert.equal(got.lines, expected.output.toString('latin1'), `${label}: the program's lines`);
  assert.equal(got.hidden, false, label);
  assert.equal(got.inLiveRegion, 'outcome', `${label}: said with the status`);
  assert.ok(got.firstLineInView, `${label}: the first line in view`);
  assert.equal(got.resultText, '', `${label}: no result file`);
  assert.equal(got.download, false, `${label}: nothing to download`);
  return got;
}

function changedAt(bytes, at, to) {
  const copy = Buffer.from(bytes);
  copy[at] = to;
  return copy;
}

const typical = golden('typical');
const big = golden('all_ten_replaced');
const stopped = golden('invalid_vector_token');

// Old result files held against their input, each as the native program
// says of the same folder.
const verifyRows = [
  { name: 'the same', input: typical.input, archived: typical.result, status: 0 },
  {
    name: 'one byte changed, far down a long report',
    input: big.input,
    archived: changedAt(big.result, big.result.length - 40, 0x37),
    status: 1,
  },
  {
    name: 'LF line ends',
    input: typical.input,
    archived: Buffer.from(typical.result.toString('latin1').replaceAll('\r\n', '\n'), 'latin1'),
    status: 1,
  },
  { name: 'the blocks before a run-time error', input: stopped.input, archived: stopped.result, status: 0 },
  { name: "another input's report", input: typical.input, archived: big.result, status: 1 },
  { name: 'an empty old file', input: typical.input, archived: Buffer.alloc(0), status: 1 },
];

test('an old rezultat.txt chosen in its control: the lines and status of the native --verify', async () => {
  const { context, page, errors, requests } = await openPage({ viewport: { width: 1280, height: 800 } });
  for (const row of verifyRows) {
    await pick(page, row.input);
    await pickOld(page, row.archived, 'old-report.txt');
    const got = await expectNativeVerify(page, row.input, row.archived, row.name);
    assert.equal(got.status, row.status, row.name);
    assert.match(got.words, /^--verify: /, row.name);
    if (row.status === 1) assert.match(got.lines, /^rezultat\.txt:\d+:\d+: /, row.name);
    assert.equal(got.archivedName, 'old-report.txt');
    assert.deepEqual(got.archivedControl, ['old-report.txt']);
    // Stop verifying: the next run is the report again.
    const runs = await runsShown(page);
    await page.click('#forget-archived');
    await waitForRuns(page, runs + 1);
    assert.notEqual(await page.textContent('#result-text'), '', `${row.name}: the report again`);
    assert.ok(await page.evaluate(() => document.getElementById('verified').hidden));
  }
  assert.ok(requests.every((request) => !request.body), 'nothing is sent');
  assert.deepEqual(errors, []);
  await context.close();
});

test('with the input chosen after the old file, and a new input, each run is a verify', async () => {
  const { context, page, errors } = await openPage();
  await pickOld(page, typical.result);
  await pick(page, typical.input);
  await expectNativeVerify(page, typical.input, typical.result, 'then the input');
  await pick(page, big.input);
  await expectNativeVerify(page, big.input, typical.result, 'another input');
  assert.deepEqual(errors, []);
  await context.close();
});

test('an old rezultat.txt with no input says the input is missing, with status 2', async () => {
  const { context, page, errors } = await openPage();
  await pickOld(page, typical.result);
  const got = await expectNativeVerify(page, null, typical.result, 'no input');
  assert.equal(got.status, 2);
  assert.match(got.fileName, /^none/);
  assert.deepEqual(await accessibilityViolations(page), [], 'axe-core with a missing input');
  // Put aside with nothing else chosen: no outcome is left standing.
  await page.click('#forget-archived');
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  assert.match(await page.textContent('#message'), /put aside/);
  assert.deepEqual([await page.textContent('#status'), await page.isVisible('#diagnosis')], ['', false]);
  assert.ok(await page.isVisible('#result-text'), 'the report sections are back');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a dropped REZULTAT.TXT is the old report, an input dropped with it the input', async () => {
  const { context, page, errors } = await openPage();
  await pick(page, typical.input);
  const changed = changedAt(typical.result, 100, 0x21);
  await dropFiles(page, [{ name: 'REZULTAT.TXT', bytes: changed }]);
  let got = await expectNativeVerify(page, typical.input, changed, 'REZULTAT.TXT dropped');
  assert.equal(got.status, 1);
  assert.deepEqual([got.archivedName, got.fileName], ['REZULTAT.TXT', 'ishodnii.txt']);
  assert.deepEqual(got.archivedControl, ['REZULTAT.TXT']);

  await dropFiles(page, [
    { name: 'Rezultat.Txt', bytes: big.result },
    { name: 'data.txt', bytes: big.input },
  ]);
  got = await expectNativeVerify(page, big.input, big.result, 'both dropped at once');
  assert.equal(got.status, 0);
  assert.deepEqual([got.archivedName, got.fileName], ['Rezultat.Txt', 'data.txt']);
  assert.deepEqual(got.inputControl, ['data.txt']);

  // A file of any other name dropped is the input, verified against the
  // old file still chosen.
  await dropFiles(page, [{ name: 'ishodnii.txt', bytes: typical.input }]);
  await expectNativeVerify(page, typical.input, big.result, 'another input dropped');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a rezultat.txt picked in the input control goes to the old report', async () => {
  const { context, page, errors } = await openPage();
  await pick(page, typical.input);
  await pick(page, typical.result, 'rezultat.TXT');
  const got = await expectNativeVerify(page, typical.input, typical.result, 'picked as the input');
  assert.deepEqual(got.inputControl, ['ishodnii.txt'], 'the input control keeps the input');
  assert.deepEqual(got.archivedControl, ['rezultat.TXT']);
  assert.deepEqual(errors, []);
  await context.close();
});

function focused(page) {
  return page.evaluate(() => document.activeElement?.id || 'none');
}

async function tabTo(page, id, limit = 20) {
  for (let stop = 0; stop < limit; stop += 1) {
    await page.keyboard.press('Tab');
    if ((await focused(page)) === id) return;
  }
  assert.fail(`Tab never reached #${id}`);
}

test('by keyboard alone: the old file chosen in its control, then Stop verifying', async () => {
  const { context, page, errors } = await openPage();
  // The driver takes the chooser over once something listens for it.
  page.on('filechooser', () => {});
  await pick(page, typical.input);
  await page.focus('#input-file');
  await tabTo(page, 'archived-file');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
  await chooser.setFiles({ name: 'rezultat.txt', mimeType: 'text/plain', buffer: typical.result });
  await waitForRuns(page, 2);
  await expectNativeVerify(page, typical.input, typical.result, 'by keyboard');
  await tabTo(page, 'forget-archived');
  await page.keyboard.press('Enter');
  await waitForRuns(page, 3);
  assert.equal(await focused(page), 'input-file', 'the focus goes on, not lost with the button');
  assert.equal(Buffer.from(await page.textContent('#result-text'), 'latin1').compare(typical.result), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('printed, a verify gives its lines and status, without the controls', async () => {
  const { context, page, errors } = await openPage();
  await pick(page, big.input);
  await pickOld(page, big.result.subarray(0, 128));
  await page.emulateMedia({ media: 'print' });
  assert.ok(await page.isVisible('#diagnosis'), 'the lines');
  assert.ok(await page.isVisible('#status'), 'the status');
  for (const control of ['#archived-file', '#input-file', '#forget-archived']) {
    assert.ok(!(await page.isVisible(control)), `no ${control}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test("the old file's text reaches no request, and nothing outside the folder is asked for", async () => {
  const { context, page, errors, requests } = await openPage();
  const unread = 'never-sent-anywhere-5k1';
  await pick(page, typical.input);
  await pickOld(page, Buffer.concat([typical.result, Buffer.from(unread)]));
  assert.equal((await verifyShown(page)).status, 1);
  assert.ok(requests.length > 0);
  assert.ok(requests.every((r) => r.url.startsWith(`${served.server.origin}/`) && !r.url.includes(unread) && !r.body));
  assert.deepEqual(errors, []);
  await context.close();
});

for (const [label, options] of [
  ['light', { colorScheme: 'light' }],
  ['dark', { colorScheme: 'dark' }],
  ['a phone', { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true }],
]) {
  test(`axe-core finds nothing (${label}) after a verify that is the same, one that differs, and stopped`, async () => {
    const { context, page, errors } = await openPage(options);
    await pick(page, big.input);
    await pickOld(page, big.result);
    assert.deepEqual(await accessibilityViolations(page), [], 'the same');
    const changed = changedAt(big.result, big.result.length - 40, 0x37);
    await pickOld(page, changed);
    const got = await expectNativeVerify(page, big.input, changed, `differs (${label})`);
    assert.equal(got.status, 1);
    assert.deepEqual(await accessibilityViolations(page), [], 'differs');
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
    assert.ok(!sideways, 'nothing scrolls sideways');
    await page.click('#forget-archived');
    await page.waitForFunction(() => document.getElementById('verified').hidden);
    assert.deepEqual(await accessibilityViolations(page), [], 'stopped');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('the one file, opened as a file, verifies as the served page does', async () => {
  const { context, page, errors, requests } = await openPage({}, oneFile);
  await pick(page, typical.input);
  await pickOld(page, typical.result);
  await expectNativeVerify(page, typical.input, typical.result, 'one file, the same');
  const changed = changedAt(typical.result, 60, 0x2b);
  await dropFiles(page, [{ name: 'REZULTAT.TXT', bytes: changed }]);
  const got = await expectNativeVerify(page, typical.input, changed, 'one file, a byte changed');
  assert.equal(got.status, 1);
  assert.deepEqual(await accessibilityViolations(page), [], 'axe-core in the one file');
  assert.deepEqual(
    requests.filter((url) => !url.url.startsWith('file:') && !url.url.startsWith('data:')),
    [],
    'nothing fetched',
  );
  assert.deepEqual(errors, []);
  await context.close();
});
