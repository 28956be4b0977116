// Writes the page's index.html: web/index.html with two marker lines
// replaced, one by the glossary of the report's headings, made from the
// table under "The report's headings in English" in README.md, the other
// by the text of the shipped example input. The README's table and the
// example are the one source: the page shows them and holds no copy. Its
// inline script is named in its policy by its digest.
//
// The icon goes into the page as a data: image, so that a first visit
// fetches it once, for the service worker to keep.
//
//   node index_page.mjs <web/index.html> <README.md> <ishodnii.txt> <favicon.svg> <page/index.html>
import { readFileSync, writeFileSync } from 'node:fs';

import { withInlineHashes } from './inline_hashes.mjs';

const glossaryMarker = '<!-- glossary: the table of README.md -->';
const exampleMarker = '<!-- example: examples/ishodnii.txt -->';
const sectionHeading = "### The report's headings in English";

function fail(text) {
  process.stderr.write(`index_page.mjs: ${text}\n`);
  process.exit(1);
}

function escaped(text) {
  return text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;');
}

// A cell's Markdown as HTML: `code` spans, the rest as text.
function cellHtml(cell) {
  return cell
    .split('`')
    .map((part, index) => (index % 2 === 1 ? `<code>${escaped(part)}</code>` : escaped(part)))
    .join('');
}

// The rows of the first table under the section's heading, each a list of
// cells; the first row is the table's head.
function readmeTable(readme) {
  const lines = readme.split(/\r?\n/);
  const start = lines.indexOf(sectionHeading);
  if (start < 0) fail(`README.md has no section "${sectionHeading}"`);
  let at = start + 1;
  while (at < lines.length && !lines[at].startsWith('|')) {
    if (lines[at].startsWith('#')) fail(`no table under "${sectionHeading}"`);
    at += 1;
  }
  const rows = [];
  for (; at < lines.length && lines[at].startsWith('|'); at += 1) {
    rows.push(lines[at].trim().replace(/^\||\|$/g, '').split('|').map((cell) => cell.trim()));
  }
  const [head, rule, ...body] = rows;
  if (!rule || !rule.every((cell) => /^:?-+:?$/.test(cell)) || body.length === 0) {
    fail(`the table under "${sectionHeading}" is not a Markdown table with rows`);
  }
  if (body.some((row) => row.length !== head.length)) fail('a glossary row has a cell too many or too few');
  return { head, body };
}

function tableHtml({ head, body }) {
  const title = (cell) => cell.charAt(0).toUpperCase() + cell.slice(1);
  const headRow = head.map((cell) => `<th scope="col">${cellHtml(title(cell))}</th>`).join('');
  const bodyRows = body.map((row) => `<tr>${row.map((cell) => `<td>${cellHtml(cell)}</td>`).join('')}</tr>`);
  return [
    '<table id="glossary-table">',
    `<thead><tr>${headRow}</tr></thead>`,
    '<tbody>',
    ...bodyRows,
    '</tbody>',
    '</table>',
  ].join('\n');
}

// The page's lines with the marker line replaced by what `make` gives for
// the marker's indent.
function replaced(lines, marker, make) {
  const at = lines.findIndex((line) => line.trim() === marker);
  if (at < 0) fail(`the page has no line "${marker}"`);
  const indent = lines[at].slice(0, lines[at].indexOf('<'));
  return [...lines.slice(0, at), indent + make(indent), ...lines.slice(at + 1)];
}

const [template, readme, example, icon, output] = process.argv.slice(2);
if (!output) fail('usage: index_page.mjs <index.html> <README.md> <ishodnii.txt> <favicon.svg> <output>');
const table = tableHtml(readmeTable(readFileSync(readme, 'utf8')));
// The example's own line ends become the page's; a <pre> keeps them.
const exampleText = readFileSync(example, 'latin1').replaceAll('\r\n', '\n').replace(/\n$/, '');
let lines = readFileSync(template, 'utf8').split('\n');
lines = replaced(lines, glossaryMarker, (indent) => table.split('\n').join(`\n${indent}`));
lines = replaced(lines, exampleMarker, () => `<pre id="example-text">${escaped(exampleText)}</pre>`);
const iconLink = 'href="favicon.svg"';
let html = lines.join('\n');
if (!html.includes(iconLink)) fail('the page has no link to favicon.svg');
html = html.replace(iconLink, `href="data:image/svg+xml;base64,${readFileSync(icon).toString('base64')}"`);
writeFileSync(output, withInlineHashes(html));
