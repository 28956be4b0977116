// The page: the chosen or dropped file goes to the program, whose screen is
// shown in an xterm.js terminal of 80 by 25 cells and whose result file is
// offered as a download. After a run that ends with a run-time error, the
// same input runs again with --check and what it says of where and why the
// report stops is shown under the terminal, as text. Nothing leaves the
// machine: the file is read here, its text goes only to the terminal, the
// download and that diagnosis.
import { Terminal } from './xterm.js';
import { loadProgram } from './run.js';

const input = document.getElementById('input-file');
const dropZone = document.getElementById('drop-zone');
const statusShown = document.getElementById('status');
const download = document.getElementById('download');
const message = document.getElementById('message');
const diagnosis = document.getElementById('diagnosis');

// xterm.js keeps its computed styles (cell sizes, colours) in <style>
// elements of its own, which this page's Content-Security-Policy refuses.
// It is given stand-ins instead, whose text goes into style sheets built
// by script, which the policy leaves alone.
function styleSheetsForStyleElements(doc) {
  const create = doc.createElement.bind(doc);
  doc.createElement = (name, options) => {
    if (String(name).toLowerCase() !== 'style') return create(name, options);
    const sheet = new CSSStyleSheet();
    doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, sheet];
    const standIn = create('template', options);
    let text = '';
    Object.defineProperty(standIn, 'textContent', {
      get: () => text,
      set: (value) => {
        text = String(value);
        sheet.replaceSync(text);
      },
    });
    const remove = standIn.remove.bind(standIn);
    standIn.remove = () => {
      doc.adoptedStyleSheets = doc.adoptedStyleSheets.filter((s) => s !== sheet);
      remove();
    };
    return standIn;
  };
}

styleSheetsForStyleElements(document);

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  scrollback: 0,
  disableStdin: true,
  cursorBlink: false,
  fontFamily: 'monospace',
  fontSize: 15,
});
terminal.open(document.getElementById('screen'));
// xterm.js draws its cursor only once the terminal has had the focus; a
// console shows it from the start.
terminal.focus();

function show(text) {
  message.textContent = text;
}

function terminalDone() {
  return new Promise((resolve) => terminal.write('', resolve));
}

function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

function base64(bytes) {
  let text = '';
  const chunk = 0x8000;
  for (let at = 0; at < bytes.length; at += chunk) {
    text += String.fromCharCode(...bytes.subarray(at, at + chunk));
  }
  return btoa(text);
}

function offerResult(result) {
  if (result === null) {
    download.hidden = true;
    download.removeAttribute('download');
    download.removeAttribute('href');
    return;
  }
  download.href = `data:application/octet-stream;base64,${base64(result)}`;
  download.download = 'rezultat.txt';
  download.hidden = false;
}

// The check's words are ASCII (it writes any other byte of the input as
// \xNN); each byte is one character, whatever it is.
function byteText(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return text;
}

function clearDiagnosis() {
  diagnosis.textContent = '';
  diagnosis.hidden = true;
}

// A run that ends with status 0 has nothing to diagnose; any other status is
// a run-time error's code, and the check run says where the report stops.
async function showDiagnosis(program, bytes, status) {
  if (status === 0) return;
  const check = await program.run(bytes, {}, ['--check']);
  diagnosis.textContent = byteText(check.output);
  diagnosis.hidden = false;
}

let runs = 0;
let queue = Promise.resolve();
const programReady = fetch('matrix_report.wasm')
  .then((response) => {
    if (!response.ok) throw new Error(`matrix_report.wasm: ${response.status}`);
    return response.arrayBuffer();
  })
  .then((bytes) => loadProgram(window.createMatrixReport, bytes));

async function runOn(file) {
  const program = await programReady;
  const bytes = new Uint8Array(await file.arrayBuffer());
  show('');
  clearDiagnosis();
  terminal.reset();
  // The screen's hand-overs, standard output and standard error go to the
  // terminal in the order the program made them, as on a console.
  const write = (part) => terminal.write(part);
  const run = await program.run(bytes, { terminal: write, output: write, error: write });
  await terminalDone();
  await nextFrame();
  await nextFrame();
  offerResult(run.result);
  await showDiagnosis(program, bytes, run.status);
  statusShown.textContent = String(run.status);
  runs += 1;
  statusShown.dataset.runs = String(runs);
}

// Runs follow one another: a file chosen during a run waits for its end.
function start(file) {
  if (!file) return;
  queue = queue.then(() => runOn(file)).catch((error) => show(`The run failed: ${error.message}`));
}

input.addEventListener('change', () => {
  start(input.files[0]);
  input.value = '';
});

dropZone.addEventListener('dragover', (event) => {
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  dropZone.classList.add('dropping');
});
dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dropping'));
dropZone.addEventListener('drop', (event) => {
  event.preventDefault();
  dropZone.classList.remove('dropping');
  start(event.dataTransfer.files[0]);
});

programReady.catch((error) => show(`The program could not be loaded: ${error.message}`));
