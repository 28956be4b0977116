// Writes the page's service worker: web/service_worker.js after two lines
// that the build makes, the release (a digest of every file the worker
// keeps, so that any change to the page is a new release, and the browser,
// which compares the worker's bytes on each load, takes it) and the list
// of those files.
//
//   node service_worker.mjs <web/service_worker.js> <page folder> <output> <file>...
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [source, folder, output, ...files] = process.argv.slice(2);
if (files.length === 0) {
  process.stderr.write('usage: service_worker.mjs <service_worker.js> <page folder> <output> <file>...\n');
  process.exit(1);
}

const digest = createHash('sha256');
// The folder itself, './', is index.html.
for (const file of [...files, 'index.html'].sort()) {
  digest.update(`${file}\n`);
  digest.update(readFileSync(path.join(folder, file)));
}
const release = digest.digest('hex').slice(0, 16);

const made = [
  '// Made by the build: the release, and the files kept (the folder itself',
  '// stands for index.html, as a server gives it).',
  `const release = '${release}';`,
  `const pageFiles = ${JSON.stringify(['./', ...files])};`,
  '',
].join('\n');
writeFileSync(output, made + readFileSync(source, 'utf8'));
