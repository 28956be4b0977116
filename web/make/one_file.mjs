// Writes matrix_report.html, the whole page in one file: the built
// index.html with its styles, its scripts (the page's modules joined into
// one), the program's WebAssembly, the example and the icon put inside it,
// so that it runs opened as a file, from a USB stick or an e-mail, and
// fetches nothing. Its policy allows its own inline scripts and styles by
// their digests, the compiling of its program, and the icon's data: image;
// nothing else. What only the served page needs (the word for a page
// opened as a file, the manifest) is left out.
//
//   node one_file.mjs <page folder> <output>
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { withInlineHashes } from './inline_hashes.mjs';

// The page's modules, each after those it imports.
const modules = [
  'xterm.js',
  'run.js',
  'status_words.js',
  'terminal_screen.js',
  'page_sources.js',
  'page_offline.js',
  'page.js',
];
const policy = "default-src 'none'; script-src 'wasm-unsafe-eval'; style-src; img-src data:; base-uri 'none'; form-action 'none'";

function fail(text) {
  process.stderr.write(`one_file.mjs: ${text}\n`);
  process.exit(1);
}

const [folder, output] = process.argv.slice(2);
if (!output) fail('usage: one_file.mjs <page folder> <output>');
const read = (name) => readFileSync(path.join(folder, name));
const text = (name) => read(name).toString('utf8');

// A text that goes inside a <script> or <style> element must not end it.
function inlineSafe(name, body) {
  if (/<\/(script|style)|<!--/i.test(body)) fail(`${name} holds a text that would end its element`);
  return body;
}

// One module as a function that returns what it exports; its imports are
// taken from the modules before it.
function moduleText(name) {
  let body = text(name).replace(/^\/\/# sourceMappingURL=.*$/m, '').trimEnd();
  const exported = [];
  body = body.replace(/^import \{([^}]*)\} from '\.\/([\w.]+)';$/gm, (_, names, from) => {
    if (!modules.slice(0, modules.indexOf(name)).includes(from)) fail(`${name} imports ${from} before it is made`);
    return `const {${names}} = modules['${from}'];`;
  });
  body = body.replace(/^export ((?:async )?function|const|let|class) (\w+)/gm, (_, kind, id) => {
    exported.push(id);
    return `${kind} ${id}`;
  });
  body = body.replace(/export\s*\{([^}]*)\};?$/, (_, list) => {
    for (const item of list.split(',')) {
      const [local, as = local] = item.trim().split(/\s+as\s+/);
      exported.push(as === local ? local : `${as}: ${local}`);
    }
    return '';
  });
  if (/^\s*(import|export)\b/m.test(body)) fail(`${name} has an import or export this build does not read`);
  return `modules['${name}'] = (() => {\n${body}\nreturn { ${exported.join(', ')} };\n})();`;
}

function base64(name) {
  return read(name).toString('base64');
}

const bundle = ['const modules = {};', ...modules.map(moduleText)].join('\n');
const head = [
  `<link rel="icon" href="data:image/svg+xml;base64,${base64('favicon.svg')}">`,
  `<style>${inlineSafe('xterm.css', text('xterm.css'))}</style>`,
  `<style>${inlineSafe('page.css', text('page.css'))}</style>`,
  `<script type="application/octet-stream" id="program-wasm">${base64('matrix_report.wasm')}</script>`,
  `<script type="text/plain" id="example-bytes">${base64('example-ishodnii.txt')}</script>`,
  `<script>${inlineSafe('matrix_report.js', text('matrix_report.js'))}</script>`,
  `<script type="module">${inlineSafe('the modules', bundle)}</script>`,
].join('\n');

let html = text('index.html');
const files = /<!-- page files: begin -->[\s\S]*?<!-- page files: end -->/;
if (!files.test(html)) fail('index.html has no block of page files');
html = html.replace(files, () => head);
html = html.replace(/[ \t]*<!-- served page: begin -->[\s\S]*?<!-- served page: end -->\n?/g, '');
const exampleLink = 'href="example-ishodnii.txt"';
if (!html.includes(exampleLink)) fail("index.html has no link to the example's file");
html = html.replace(exampleLink, `href="data:text/plain;base64,${base64('example-ishodnii.txt')}"`);
html = html.replace(/(<meta http-equiv="Content-Security-Policy" content=")[^"]*(">)/, (_, start, end) => start + policy + end);
writeFileSync(output, withInlineHashes(html));
