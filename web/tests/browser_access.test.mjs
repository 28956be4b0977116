// The page for everyone, in headless Chromium: a run by keyboard alone from
// load to download, with the terminal never a stop or a trap of Tab; a
// phone's screen (390 by 844, and 320 wide) on which a 10 by 10 report is
// read in text of 12 pixels or more, in a box that scrolls and says so,
// the page scrolls nothing sideways, the terminal keeps its 80 by 25 cells
// at a readable size in a box of its own, and every control is a target of
// 44 by 44 pixels at least; and axe-core's checks, light and dark and on
// the phone, before a run, after a complete report, after a run-time error
// and after an empty file, with no error logged.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import {
  accessibilityViolations,
  collectErrors,
  expectNativeScreen,
  openServedBrowser,
  pick,
  runsShown,
  shown,
  waitForRuns,
} from './browser_page.mjs';
import { goldenCases, pageDir } from './program.mjs';

let served;

before(async () => {
  served = await openServedBrowser(pageDir);
});

after(() => served?.close());

async function openPage(options = {}) {
  const context = await served.browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  const errors = [];
  collectErrors(page, errors);
  await page.goto(`${served.server.origin}/`);
  return { context, page, errors };
}

const golden = (name) => goldenCases().find((c) => c.name === name);

// What has the focus: its id, or its tag and class when it has none.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return 'body';
    return element.id || `${element.tagName.toLowerCase()}.${element.className}`;
  });
}

// Tab, or Shift+Tab, until `id` has the focus; fails after `limit` stops.
async function tabTo(page, id, key = 'Tab', limit = 20) {
  for (let stop = 0; stop < limit; stop += 1) {
    await page.keyboard.press(key);
    if ((await focused(page)) === id) return;
  }
  assert.fail(`${key} never reached #${id}`);
}

// Every stop of Tab from the top of the page until the focus leaves it.
async function tabStops(page) {
  const stops = [];
  for (let stop = 0; stop < 40; stop += 1) {
    await page.keyboard.press('Tab');
    const now = await focused(page);
    if (now === 'body' || stops.includes(now)) break;
    stops.push(now);
  }
  return stops;
}

test('by keyboard alone: the file input first, a pick, the example, the download', async () => {
  const { context, page, errors } = await openPage();
  // The driver takes the file chooser over once something listens for it;
  // listening from here on, the chooser that the key opens is its own.
  page.on('filechooser', () => {});
  assert.equal(await focused(page), 'body', 'nothing has the focus at load');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'input-file', 'the file input is the first stop');

  // The file chooser opens from the keyboard; the run follows the choice.
  const typical = golden('typical');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
  await chooser.setFiles({ name: 'ishodnii.txt', mimeType: 'text/plain', buffer: typical.input });
  await waitForRuns(page, 1);
  assert.equal((await shown(page)).status, 0);

  await tabTo(page, 'run-example');
  await page.keyboard.press('Enter');
  await waitForRuns(page, 2);
  assert.equal((await shown(page)).fileName, 'the example ishodnii.txt');

  await tabTo(page, 'download');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  assert.equal(download.suggestedFilename(), 'rezultat.txt');
  assert.deepEqual(readFileSync(await download.path()), (await shown(page)).result);
  assert.deepEqual(errors, []);
  await context.close();
});

test('Tab and Shift+Tab never stop in the terminal, before a run, after one, or after a click on it', async () => {
  const { context, page } = await openPage();
  const isTerminal = (stop) => stop.includes('xterm');
  const atLoad = await tabStops(page);
  assert.ok(atLoad.includes('input-file') && atLoad.includes('run-example'), atLoad.join(' '));
  assert.ok(!atLoad.some(isTerminal), atLoad.join(' '));

  await pick(page, golden('all_ten_replaced').input);
  await page.evaluate(() => document.activeElement.blur());
  const afterRun = await tabStops(page);
  assert.ok(afterRun.includes('download') && afterRun.includes('result-text'), afterRun.join(' '));
  assert.ok(!afterRun.some(isTerminal), afterRun.join(' '));

  // A click puts the focus in the terminal; the keys go on through the page.
  await page.click('#screen');
  for (const key of ['Tab', 'Shift+Tab']) {
    await page.click('#screen');
    await page.keyboard.press(key);
    const now = await focused(page);
    assert.ok(!isTerminal(now), `${key} from the terminal stays in it: ${now}`);
  }
  await context.close();
});

// What a phone shows: sizes of the page, the boxes and the text, and
// every visible control that is smaller than a finger's target.
function phoneSizes(page) {
  return page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const px = (element) => parseFloat(getComputedStyle(element).fontSize);
    const result = document.getElementById('result-text');
    const screenBox = document.getElementById('screen-box');
    const controls = [...document.querySelectorAll('button, input, a[href]')].filter(
      (element) => element.getClientRects().length > 0 && !element.closest('table, pre, .hint'),
    );
    return {
      width: window.innerWidth,
      page: document.documentElement.scrollWidth,
      body: document.body.scrollWidth,
      screenBoxRight: box('screen-box').right,
      screenScrolls: screenBox.scrollWidth > screenBox.clientWidth,
      screenNote: !document.getElementById('screen-wider').hidden,
      screenText: px(document.querySelector('.xterm-rows')),
      rows: document.querySelectorAll('.xterm-rows > div').length,
      resultText: px(result),
      resultSideways: result.scrollWidth > result.clientWidth,
      resultScrolls: result.scrollHeight > result.clientHeight,
      resultNote: !document.getElementById('result-scrolls').hidden,
      small: controls
        .map((element) => ({ element, rect: element.getBoundingClientRect() }))
        .filter(({ rect }) => rect.width < 44 || rect.height < 44)
        .map(({ element, rect }) => `${element.id || element.tagName}: ${rect.width} by ${rect.height}`),
    };
  });
}

for (const width of [390, 320]) {
  test(`on a phone (${width} by 844) a 10 by 10 report reads at 12 px, in a box that scrolls and says so`, async () => {
    const { context, page, errors } = await openPage({
      viewport: { width, height: 844 },
      isMobile: true,
      hasTouch: true,
    });
    const big = golden('all_ten_replaced');
    await pick(page, big.input);
    const run = await shown(page);
    assert.deepEqual(run.result, big.result);
    assert.deepEqual(run.resultText, big.result, 'the whole report, in its own box');
    await expectNativeScreen(page, big.input, 'on a phone');
    const sizes = await phoneSizes(page);
    assert.equal(sizes.page, sizes.width, 'the page is no wider than the screen');
    assert.equal(sizes.body, sizes.width);
    assert.ok(sizes.resultText >= 12, `the report's text is ${sizes.resultText} px`);
    assert.ok(!sizes.resultSideways, 'the report does not scroll sideways');
    assert.ok(sizes.resultScrolls, 'the report scrolls in its own box');
    assert.ok(sizes.resultNote, 'and the page says so');
    assert.ok(sizes.screenBoxRight <= sizes.width, `the terminal's box ends at ${sizes.screenBoxRight}`);
    assert.ok(sizes.screenText >= 12, `the terminal's text is ${sizes.screenText} px`);
    assert.ok(sizes.screenScrolls && sizes.screenNote, "the terminal's box scrolls sideways, and says so");
    // The rows, as the native program's wrap them at 80 columns, are held
    // against its screen above.
    assert.equal(sizes.rows, 25);
    assert.deepEqual(sizes.small, [], 'every control is 44 by 44 px at least');
    assert.deepEqual(await accessibilityViolations(page), [], 'axe-core on the phone');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

for (const colorScheme of ['light', 'dark']) {
  test(`axe-core finds nothing (${colorScheme}) before a run, after a report, a run-time error, an empty file`, async () => {
    const { context, page, errors } = await openPage({ colorScheme });
    // Let the page finish what it does at load (the program, the worker).
    await page.waitForFunction(() => document.getElementById('offline-note').textContent !== '');
    assert.deepEqual(await accessibilityViolations(page), [], 'before a run');
    await pick(page, golden('all_ten_replaced').input);
    assert.deepEqual(await accessibilityViolations(page), [], 'after a complete report');
    await pick(page, golden('invalid_matrix_token').input);
    assert.equal(await runsShown(page), 2);
    assert.deepEqual(await accessibilityViolations(page), [], 'after a run-time error');
    await pick(page, '');
    assert.deepEqual(await accessibilityViolations(page), [], 'after an empty file');
    assert.deepEqual(errors, []);
    await context.close();
  });
}
