// The Node that runs the page's tests, held against the range of Node
// versions each package pinned in web/package-lock.json asks for (its
// "engines"), as `npm ci` holds them. A Node outside a range fails here
// under CI (CI=true), where the machine's Node must do; elsewhere the test
// is skipped, naming the packages and the Node they need. The reading of
// the ranges is checked first, on a table.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { nodeInRange } from './node_range.mjs';

const lockFile = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'package-lock.json');
const lock = JSON.parse(readFileSync(lockFile, 'utf8'));
const node = process.versions.node;

// Each pinned package that names a range of Node versions.
const ranges = Object.entries(lock.packages)
  .filter(([, pinned]) => pinned.engines?.node)
  .map(([where, pinned]) => ({
    name: `${where.replace(/^.*node_modules\//, '') || lock.name}@${pinned.version}`,
    range: pinned.engines.node,
  }));
const outside = ranges.filter(({ range }) => !nodeInRange(node, range));

if (outside.length > 0 && process.env.CI !== 'true') {
  const needs = outside.map(({ name, range }) => `${name} needs node ${range}`).join('; ');
  console.log(`skipped: Node ${node} is outside the pinned packages' range (${needs}); under CI=true this fails`);
  process.exit(77);
}

const rangeRows = [
  { range: '>=18', version: '18.20.4', in: true },
  { range: '>=18', version: '17.9.1', in: false },
  { range: '>=20', version: '18.20.4', in: false },
  { range: '>= 18.0.0', version: '20.20.2', in: true },
  { range: '>=4', version: '18.0.0', in: true },
  { range: '>18', version: '18.20.4', in: false },
  { range: '>18.1.0', version: '18.1.1', in: true },
  { range: '<=18', version: '18.99.0', in: true },
  { range: '<18.2.0', version: '18.2.0', in: false },
  { range: '^18.17.0 || >=20.5.0', version: '18.20.4', in: true },
  { range: '^18.17.0 || >=20.5.0', version: '19.0.0', in: false },
  { range: '^20.17.0 || >=22.9.0', version: '18.20.4', in: false },
  { range: '^0.10.0', version: '0.11.0', in: false },
  { range: '~18.19', version: '18.20.4', in: false },
  { range: '~18', version: '18.20.4', in: true },
  { range: '18.x', version: '18.20.4', in: true },
  { range: '18', version: '20.0.0', in: false },
  { range: '16 - 18', version: '18.20.4', in: true },
  { range: '16 - 18.19', version: '18.20.4', in: false },
  { range: '>=16 <19', version: '18.20.4', in: true },
  { range: '>=16 <18', version: '18.20.4', in: false },
  { range: '*', version: '18.20.4', in: true },
];

for (const row of rangeRows) {
  test(`node ${row.version} ${row.in ? 'is' : 'is not'} in "${row.range}"`, () => {
    assert.equal(nodeInRange(row.version, row.range), row.in);
  });
}

test('a range in a form not read is refused, not guessed', () => {
  assert.throws(() => nodeInRange('18.20.4', '>=18.0.0-rc.1'));
  assert.throws(() => nodeInRange('18.20.4', 'latest'));
});

test(`node ${node} is in every pinned package's range`, () => {
  assert.ok(ranges.length > 0, 'package-lock.json names ranges of Node versions');
  assert.deepEqual(outside, []);
});
