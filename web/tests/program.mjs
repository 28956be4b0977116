// What the tests share: the built page folder, the golden cases, and the
// program loaded from the folder as the page loads it.
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

import { loadProgram } from '../run.js';

export const pageDir = process.env.MATRIX_REPORT_PAGE;
export const goldenDir = process.env.MATRIX_REPORT_GOLDEN;
if (!pageDir || !goldenDir) {
  throw new Error('MATRIX_REPORT_PAGE and MATRIX_REPORT_GOLDEN name the page folder and the golden cases');
}

// The run-time error report: one line of 33 bytes at the end of standard
// output.
const reportSize = 33;

// A golden case: its input, the result file, the status, and what standard
// output holds when the screen is a terminal (only the report, if any).
export function goldenCases() {
  return readdirSync(goldenDir)
    .sort()
    .map((name) => {
      const file = (part) => readFileSync(path.join(goldenDir, name, part));
      const stdout = file('stdout');
      const tail = stdout.subarray(Math.max(0, stdout.length - reportSize));
      const hasReport = tail.toString('latin1').startsWith('Runtime error ');
      return {
        name,
        input: file('ishodnii.txt'),
        result: file('expected_rezultat.txt'),
        status: Number(file('status').toString().trim()),
        report: hasReport ? tail : Buffer.alloc(0),
      };
    });
}

export async function loadPageProgram() {
  const require = createRequire(import.meta.url);
  const factory = require(path.join(pageDir, 'matrix_report.js'));
  const wasm = readFileSync(path.join(pageDir, 'matrix_report.wasm'));
  return loadProgram(factory, wasm);
}

export function pageFile(name) {
  const file = path.join(pageDir, name);
  return existsSync(file) ? readFileSync(file) : null;
}
