// The program in WebAssembly under Node, through the page's host and the
// page's own run code: every golden case gives its result file byte for
// byte, its status and its report; the faults the page can meet end as
// they end on a console; the check (--check) says, byte for byte, what the
// native program's check says of the same input, and the verify
// (--verify, with an old result file in the page's folder) what the
// native verify says of a folder of the same two files.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { goldenCases, loadPageProgram } from './program.mjs';
import { nativeCheck, nativeVerify } from './native_check.mjs';

const program = await loadPageProgram();
const native = process.env.MATRIX_REPORT_NATIVE;
if (!native) throw new Error('MATRIX_REPORT_NATIVE names the native program');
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

// Inputs the check has a message of its own for, and the status the report
// ends with: most stop it with a run-time error; a header too large and a
// byte 26 do not. The golden cases are checked as well.
const checkRows = [
  { name: 'no_input_file', input: null, status: 2 },
  { name: 'decimal_comma', input: '2 3\r\n1 2 3\r\n4 5 1,5\r\n', status: 106 },
  { name: 'garbage_token', input: '2 2 1 2 3 x 5 6\r\n', status: 106 },
  { name: 'byte_order_mark', input: '\xEF\xBB\xBF1 1\r\n2\r\n3\r\n', status: 106 },
  { name: 'header_too_large', input: '11 2\r\n1 2\r\n', status: 0 },
  { name: 'byte_26_ends_data', input: '3 2\n1 2\x1A 3 4\n', status: 0 },
  { name: 'token_split_by_length', input: `1 1\n${'0'.repeat(64)}x\n`, status: 106 },
  { name: 'row_sum_overflow', input: '2 2\n1 1\n1e38 1E38\n', status: 205 },
  { name: 'total_overflow', input: '4 1\n0\n1.5e38\n0\n1.5e38\n1\n', status: 205 },
];

const checkCases = [
  ...checkRows.map((row) => ({ ...row, input: row.input === null ? null : bytes(row.input) })),
  ...goldenCases().map((golden) => ({
    name: `golden_${golden.name}`,
    input: golden.input,
    status: golden.status,
  })),
];

for (const row of checkCases) {
  test(`check ${row.name} as the native check`, async () => {
    const expected = nativeCheck(native, row.input);
    assert.equal(expected.status, row.status, 'the native status');
    const run = await program.run(row.input === null ? null : new Uint8Array(row.input), {}, ['--check']);
    assert.equal(run.status, expected.status);
    assert.deepEqual(Buffer.from(run.output), expected.output);
    assert.ok(expected.output.toString('latin1').startsWith('ishodnii.txt:'), 'the file is named');
    assert.equal(run.error.length, 0);
    assert.equal(run.result, null, 'no result file is made');
    assert.equal(run.terminal.length, 0, 'no screen is shown');
  });
}

// Old result files as archives hold them, each against its input: the
// status the native verify gives, and the page's verify gives the same
// lines.
const typical = goldenCases().find((golden) => golden.name === 'typical');
const big = goldenCases().find((golden) => golden.name === 'all_ten_replaced');
const stopped = goldenCases().find((golden) => golden.name === 'invalid_vector_token');
const edited = (result, at, byte) => {
  const copy = Buffer.from(result);
  copy[at] = byte;
  return copy;
};
const lfOnly = (result) => bytes(result.toString('latin1').replaceAll('\r\n', '\n'));

const verifyRows = [
  { name: 'the_same', input: typical.input, archived: typical.result, status: 0 },
  { name: 'one_byte_changed', input: big.input, archived: edited(big.result, 300, 0x39), status: 1 },
  { name: 'lf_line_ends', input: typical.input, archived: lfOnly(typical.result), status: 1 },
  { name: 'byte_26_added', input: typical.input, archived: Buffer.concat([typical.result, bytes('\x1A')]), status: 1 },
  { name: 'cut_at_a_block', input: big.input, archived: big.result.subarray(0, 256), status: 1 },
  { name: 'longer', input: typical.input, archived: Buffer.concat([typical.result, bytes('more\r\n')]), status: 1 },
  { name: 'another_inputs_report', input: typical.input, archived: big.result, status: 1 },
  { name: 'blocks_before_an_error', input: stopped.input, archived: stopped.result, status: 0 },
  { name: 'missing_input', input: null, archived: typical.result, status: 2 },
  { name: 'missing_result', input: typical.input, archived: null, status: 2 },
];

for (const row of verifyRows) {
  test(`verify ${row.name} as the native verify`, async () => {
    const expected = nativeVerify(native, row.input, row.archived);
    assert.equal(expected.status, row.status, 'the native status');
    const given = (file) => (file === null ? null : new Uint8Array(file));
    const run = await program.run(given(row.input), {}, ['--verify'], given(row.archived));
    assert.equal(run.status, expected.status);
    assert.deepEqual(Buffer.from(run.output), expected.output);
    assert.equal(run.error.length, 0);
    assert.equal(run.result, null, 'no result file is made');
    assert.equal(run.terminal.length, 0, 'no screen is shown');
  });
}
