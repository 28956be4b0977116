// The page's texts that come from one source elsewhere: the status words,
// read from the program's --help (the page's program says what the native
// one says, and every code it lists is read, in the forms such a text may
// take), and the glossary of the report's headings, built into index.html
// from the README's table (every heading in it is one the report writes).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { goldenCases, loadPageProgram, pageFile } from './program.mjs';
import { statusWordsFor, statusWordsFromHelp, verifyWordsFor, verifyWordsFromHelp } from '../status_words.js';

const native = process.env.MATRIX_REPORT_NATIVE;
const readme = process.env.MATRIX_REPORT_README;
if (!native || !readme) {
  throw new Error('MATRIX_REPORT_NATIVE and MATRIX_REPORT_README name the program and the README');
}

const nativeHelp = spawnSync(native, ['--help'], { encoding: 'latin1' });

test("the page's program answers --help as the native program does", async () => {
  const program = await loadPageProgram();
  const help = await program.run(null, {}, ['--help']);
  assert.equal(help.status, 0);
  assert.equal(nativeHelp.status, 0);
  assert.equal(Buffer.from(help.output).toString('latin1'), nativeHelp.stdout);
  assert.equal(help.result, null, 'no result file is made');
});

test('every code the native --help lists has its words, and 0 has its own', () => {
  const words = statusWordsFromHelp(nativeHelp.stdout);
  const listed = [...nativeHelp.stdout.matchAll(/^ +(\d+) {2,}(.+)$/gm)];
  assert.ok(listed.length >= 3, 'the codes met most are listed');
  for (const [, code, meaning] of listed) assert.equal(words.get(Number(code)), meaning);
  assert.match(words.get(0), /^the report is written/);
  assert.equal(words.size, listed.length + 1);
});

// Forms a usage text may take: a wrapped meaning, a code with no line of
// its own, an option whose text begins with a number, a 0 clause that ends
// with a stop.
const helpRows = [
  {
    name: 'wrapped meaning and a new code',
    help: [
      'Usage: matrix_report [--help | --version | --check [NAME]...]',
      '',
      '  --check [NAME]...  check each NAME (default ishodnii.txt)',
      '',
      'Exit status: 0 when the report is written, otherwise the code of the',
      'run-time error. The codes met most:',
      '    2  ishodnii.txt does not exist',
      '   64  the command line asks for something the program does not know,',
      '       such as an option it has no answer to',
      '  106  a token is not a valid number',
      '',
      'More in the manual page.',
    ],
    expected: [
      [0, 'the report is written'],
      [2, 'ishodnii.txt does not exist'],
      [64, 'the command line asks for something the program does not know, such as an option it has no answer to'],
      [106, 'a token is not a valid number'],
    ],
  },
  {
    name: 'an option line that begins with a number, before the exit status',
    help: [
      '  --check    read the input; a matrix may have',
      '             10 rows at most',
      '',
      'Exit status: 0 when the report is written. Otherwise the code:',
      '  205  the sum overflowed',
    ],
    expected: [
      [0, 'the report is written'],
      [205, 'the sum overflowed'],
    ],
  },
  { name: 'no exit status at all', help: ['Usage: matrix_report'], expected: [] },
];

for (const row of helpRows) {
  test(`status words read from a usage: ${row.name}`, () => {
    assert.deepEqual([...statusWordsFromHelp(row.help.join('\n'))], row.expected);
  });
}

test("--verify's statuses are read from its own paragraph of the native --help", () => {
  const paragraph = /^ {2}--verify[\s\S]*?Exit with ([\s\S]*?)\n\n/m.exec(nativeHelp.stdout);
  assert.ok(paragraph, '--help has the paragraph');
  const clauses = paragraph[1].replace(/\s+/g, ' ').split(/, (?=\d+ when )/);
  const words = verifyWordsFromHelp(nativeHelp.stdout);
  assert.ok(clauses.length >= 3);
  for (const clause of clauses) {
    const [, code, meaning] = /^(\d+) when (.+)$/.exec(clause);
    assert.equal(words.get(Number(code)), meaning);
  }
  assert.equal(words.size, clauses.length);
  assert.notEqual(words.get(0), statusWordsFromHelp(nativeHelp.stdout).get(0), "not the report's 0");
  assert.match(verifyWordsFor(new Map(), 9), /does not list/);
  assert.deepEqual([...verifyWordsFromHelp('Usage: x\n\nExit status: 0 when all is well.\n')], []);
});

test('a code --help does not list is still called a run-time error, and 0 none', () => {
  assert.match(statusWordsFor(new Map(), 150), /^a run-time error/);
  assert.equal(statusWordsFor(new Map(), 0), 'no run-time error');
  assert.equal(statusWordsFor(new Map([[0, 'the report is written']]), 0), 'the report is written');
});

// The glossary's first column as the built page has it.
function glossaryHeadings(html) {
  const table = /<table id="glossary-table">([\s\S]*?)<\/table>/.exec(html);
  assert.ok(table, 'the page has the glossary');
  const unescaped = (text) => text.replaceAll('&lt;', '<').replaceAll('&gt;', '>').replaceAll('&amp;', '&');
  return [...table[1].matchAll(/<tr><td><code>(.*?)<\/code><\/td>/g)].map((match) => unescaped(match[1]));
}

test("the page's glossary is the README's, and names headings the report writes", () => {
  const headings = glossaryHeadings(pageFile('index.html').toString('utf8'));
  const section = readFileSync(readme, 'utf8').split("### The report's headings in English")[1].split(/\n#/)[0];
  const readmeHeadings = [...section.matchAll(/^\| `([^`]+)` \|/gm)].map((match) => match[1]);
  assert.ok(readmeHeadings.length > 0);
  assert.deepEqual(headings, readmeHeadings);
  const reports = goldenCases()
    .map((golden) => golden.result.toString('latin1'))
    .join('\n');
  for (const heading of headings) assert.ok(reports.includes(heading), `"${heading}" is written by the report`);
});
