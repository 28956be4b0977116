// The page: the chosen, dropped or example file goes to the program. Its
// screen is shown in a terminal of 80 by 25 cells; its result file is shown
// as text and offered as a download; the exit status is shown as the
// number and in the program's own words, beside the name of the file that
// ran. After a run that ends with a run-time error, the same input runs
// again with --check, and what it says of where and why the report stops
// is shown under the terminal. Nothing leaves the machine: the file is read
// here, and its text goes only to the terminal, the result's text, the
// download and that diagnosis.
import { loadProgram } from './run.js';
import { statusWordsFor, statusWordsFromHelp } from './status_words.js';
import { openScreen } from './terminal_screen.js';

const input = document.getElementById('input-file');
const exampleButton = document.getElementById('run-example');
const dropZone = document.getElementById('drop-zone');
const message = document.getElementById('message');
const fileName = document.getElementById('file-name');
const statusShown = document.getElementById('status');
const statusWords = document.getElementById('status-words');
const download = document.getElementById('download');
const resultWords = document.getElementById('result-words');
const resultText = document.getElementById('result-text');
const diagnosis = document.getElementById('diagnosis');
const offlineNote = document.getElementById('offline-note');

// The page's script runs: it is served, not opened as a file, and what
// index.html says for that case no longer holds.
document.getElementById('needs-server').hidden = true;
input.disabled = false;
exampleButton.disabled = false;

const screen = openScreen(document.getElementById('screen-box'), document.getElementById('screen'));

function show(text) {
  message.textContent = text;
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

// Every byte as the one character of the same number: the result file and
// the check's words are ASCII (the check writes any other byte of the
// input as \xNN), and the text shown is the file's bytes, CR LF and all.
function byteText(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return text;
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

// What the result file holds when it is not the whole report: after a
// run-time error the file keeps only the whole blocks of 128 bytes that
// were written before it.
function wordsOnResult(result, status) {
  if (result === null) return 'No rezultat.txt was made.';
  if (result.length === 0 && status !== 0) {
    return 'rezultat.txt is empty: the run-time error came before the first 128 bytes of the report were written.';
  }
  if (result.length === 0) return 'rezultat.txt is empty.';
  if (status !== 0) return 'rezultat.txt holds only the blocks of 128 bytes written before the run-time error.';
  return '';
}

function showResult(result, status) {
  offerResult(result);
  resultText.textContent = result === null ? '' : byteText(result);
  resultWords.textContent = wordsOnResult(result, status);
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
// The words for each status, from the program's own --help.
const wordsReady = programReady
  .then((program) => program.run(null, {}, ['--help']))
  .then((help) => statusWordsFromHelp(byteText(help.output)));

async function runOn(bytes, name) {
  const program = await programReady;
  show('');
  clearDiagnosis();
  screen.reset();
  // The screen's hand-overs, standard output and standard error go to the
  // terminal in the order the program made them, as on a console.
  const run = await program.run(bytes, { terminal: screen.write, output: screen.write, error: screen.write });
  await screen.drawn();
  await nextFrame();
  await nextFrame();
  showResult(run.result, run.status);
  await showDiagnosis(program, bytes, run.status);
  fileName.textContent = name;
  statusWords.textContent = statusWordsFor(await wordsReady, run.status);
  statusShown.textContent = String(run.status);
  // Last, so that whoever waits for the count finds the whole run shown.
  runs += 1;
  statusShown.dataset.runs = String(runs);
}

// Runs follow one another: a file chosen during a run waits for its end.
function start(name, readBytes) {
  queue = queue
    .then(() => readBytes())
    .then((bytes) => runOn(new Uint8Array(bytes), name))
    .catch((error) => show(`${name} did not run: ${error.message}`));
}

function startFile(file) {
  start(file.name, () => file.arrayBuffer());
}

input.addEventListener('change', () => {
  if (input.files.length > 0) startFile(input.files[0]);
  // Emptied, so that the same file can be chosen again; the file that ran
  // is named in the outcome.
  input.value = '';
});

exampleButton.addEventListener('click', () => {
  start('the example ishodnii.txt', () =>
    fetch('example-ishodnii.txt').then((response) => {
      if (!response.ok) throw new Error(`example-ishodnii.txt: ${response.status}`);
      return response.arrayBuffer();
    }),
  );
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
  const { files } = event.dataTransfer;
  if (files.length === 0) {
    show(
      'The drop held no file: drop the file ishodnii.txt itself, from a file manager (a text or a link is not read).',
    );
  } else if (files.length > 1) {
    show(`${files.length} files were dropped, and none of them ran: drop one file at a time.`);
  } else {
    startFile(files[0]);
  }
});

programReady.catch((error) => show(`The program could not be loaded: ${error.message}`));

// Kept on this device for use without the network, where the browser
// allows it (a page from this machine or over https).
window.addEventListener('load', () => {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker
    .register('service_worker.js')
    .then(() => navigator.serviceWorker.ready)
    .then(() => {
      offlineNote.textContent = 'This page is kept on this device: it loads and runs without the network too.';
    })
    .catch((error) => {
      offlineNote.textContent = `This page could not be kept for use without the network: ${error.message}`;
    });
});
