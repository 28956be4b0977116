// Where the page's program and its example come from. The one-file page,
// matrix_report.html, holds both in data blocks of its own, so that it
// runs opened as a file; the served page asks its folder for them.

const programBlock = 'program-wasm';
const exampleBlock = 'example-bytes';

export function wholeInOneFile() {
  return document.getElementById(programBlock) !== null;
}

function blockBytes(element) {
  const text = atob(element.textContent.trim());
  const bytes = new Uint8Array(text.length);
  for (let at = 0; at < text.length; at += 1) bytes[at] = text.charCodeAt(at);
  return bytes;
}

async function fetched(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`.trimEnd());
  return new Uint8Array(await response.arrayBuffer());
}

function bytesOf(blockId, fileName) {
  const block = document.getElementById(blockId);
  return block ? Promise.resolve(blockBytes(block)) : fetched(fileName);
}

export function programBytes() {
  return bytesOf(programBlock, 'matrix_report.wasm');
}

export function exampleBytes() {
  return bytesOf(exampleBlock, 'example-ishodnii.txt');
}
