// The program in WebAssembly under Node, through the page's host and the
// page's own run code: every golden case gives its result file byte for
// byte, its status and its report; the faults the page can meet end as
// they end on a console.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { goldenCases, loadPageProgram } from './program.mjs';

const program = await loadPageProgram();
const bytes = (text) => Buffer.from(text, 'latin1');

for (const golden of goldenCases()) {
  test(`golden ${golden.name}`, async () => {
    const run = await program.run(new Uint8Array(golden.input));
    assert.equal(run.status, golden.status);
    assert.ok(run.result !== null, 'the result file was created');
    assert.deepEqual(Buffer.from(run.result), golden.result);
    assert.deepEqual(Buffer.from(run.output), golden.report);
    assert.equal(run.error.length, 0);
    assert.ok(run.terminal.length > 0, 'the screen was shown');
  });
}

// The faults a run in the page can meet: without a file the run ends at
// the check after opening the input file (offset 0x31), before the result
// file is made; a header that is not a number ends it at the header's
// check (0x5F), with the result file made and empty.
const faultRows = [
  {
    name: 'no_input_file',
    input: null,
    status: 2,
    output: 'Runtime error 002 at 0000:0031.\r\n',
    result: null,
  },
  {
    name: 'header_not_a_number',
    input: '3,2 1 2 3 4 5 6 7 8\r\n',
    status: 106,
    output: 'Runtime error 106 at 0000:005F.\r\n',
    result: '',
  },
];

for (const row of faultRows) {
  test(`fault ${row.name}`, async () => {
    const run = await program.run(row.input === null ? null : new Uint8Array(bytes(row.input)));
    assert.equal(run.status, row.status);
    assert.equal(Buffer.from(run.output).toString('latin1'), row.output);
    if (row.result === null) {
      assert.equal(run.result, null, 'no result file is made');
    } else {
      assert.equal(Buffer.from(run.result).toString('latin1'), row.result);
    }
  });
}

test('runs one after another start from zero', async () => {
  const [first, second] = goldenCases();
  const a1 = await program.run(new Uint8Array(first.input));
  const b = await program.run(new Uint8Array(second.input));
  const a2 = await program.run(new Uint8Array(first.input));
  assert.deepEqual(Buffer.from(b.result), second.result);
  assert.deepEqual(a2.result, a1.result);
  assert.deepEqual(Buffer.concat(a2.terminal), Buffer.concat(a1.terminal));
});
