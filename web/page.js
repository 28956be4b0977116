// The page: the chosen, dropped or example file goes to the program. Its
// screen is shown in a terminal of 80 by 25 cells; its result file is shown
// as text, offered as a download and copied by a button; the exit status is
// shown as the number and in the program's own words, beside the name of
// the file that ran. After a run that ends with a run-time error, or on an
// empty file, the same input runs again with --check, and what it says is
// shown with the status, in the one outcome region. Nothing leaves the
// machine: the file is read here, and its text goes only to the terminal,
// the result's text, the download, the clipboard when asked, and that
// explanation.
import { loadProgram } from './run.js';
import { statusWordsFor, statusWordsFromHelp } from './status_words.js';
import { openScreen } from './terminal_screen.js';
import { programBytes, exampleBytes, wholeInOneFile } from './page_sources.js';
import { keepForOffline } from './page_offline.js';

const input = document.getElementById('input-file');
const exampleButton = document.getElementById('run-example');
const message = document.getElementById('message');
const outcome = document.getElementById('outcome');
const fileName = document.getElementById('file-name');
const statusShown = document.getElementById('status');
const statusWords = document.getElementById('status-words');
const download = document.getElementById('download');
const copyButton = document.getElementById('copy-result');
const resultWords = document.getElementById('result-words');
const resultText = document.getElementById('result-text');
const resultScrolls = document.getElementById('result-scrolls');
const diagnosis = document.getElementById('diagnosis');

input.disabled = false;
exampleButton.disabled = false;

const screen = openScreen(
  document.getElementById('screen-box'),
  document.getElementById('screen'),
  document.getElementById('screen-wider'),
);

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
  copyButton.hidden = result === null;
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
// run-time error the file keeps only the part of the report that was
// saved before it.
function wordsOnResult(result, status, inputSize) {
  if (result === null) return 'No rezultat.txt was made.';
  if (inputSize === 0) return 'The input file is empty: there was nothing to report on.';
  if (result.length === 0 && status !== 0) {
    return 'rezultat.txt is empty: the run-time error came before any of the report was saved.';
  }
  if (result.length === 0) return 'rezultat.txt is empty.';
  if (status !== 0) return 'rezultat.txt holds only the start of the report, the part saved before the run-time error.';
  return '';
}

function showResult(result, status, inputSize) {
  offerResult(result);
  resultText.textContent = result === null ? '' : byteText(result);
  resultWords.textContent = wordsOnResult(result, status, inputSize);
}

// The box says when it holds more than it shows.
function markResultScrolls() {
  resultScrolls.hidden = resultText.scrollHeight <= resultText.clientHeight;
}
new ResizeObserver(markResultScrolls).observe(resultText);

function clearDiagnosis() {
  diagnosis.textContent = '';
  diagnosis.hidden = true;
}

// A good run of a file that holds something has nothing to explain; after a
// run-time error, or on an empty file, the check says where the report
// stops and why, or what it read, in its own words.
async function showDiagnosis(program, bytes, status) {
  if (status === 0 && bytes.length > 0) return;
  const check = await program.run(bytes, {}, ['--check']);
  diagnosis.textContent = byteText(check.output);
  diagnosis.hidden = false;
}

// The words for 0 read as the plain "the report is written"; what a
// refused matrix gets is on the screen and in the file.
function plainWords(words, status) {
  const text = statusWordsFor(words, status);
  return status === 0 ? text.replace(/\s*\([^)]*\)/g, '') : text;
}

// The program is loaded once; a load that failed (a download cut, say) is
// tried again at the next run.
let programReady = null;
let wordsReady = null;
function program() {
  if (programReady === null) {
    programReady = programBytes().then((bytes) => loadProgram(window.createMatrixReport, bytes));
    // The words for each status, from the program's own --help.
    wordsReady = programReady
      .then((loaded) => loaded.run(null, {}, ['--help']))
      .then((help) => statusWordsFromHelp(byteText(help.output)));
    programReady.catch(() => {
      programReady = null;
    });
  }
  return programReady;
}

// The file control names the file that ran, also when it was dropped or
// was the example.
function nameInFileControl(file) {
  if (input.files.length === 1 && input.files[0] === file) return;
  const transfer = new DataTransfer();
  transfer.items.add(file);
  input.files = transfer.files;
}

let runs = 0;
let queue = Promise.resolve();

async function runOn(bytes, file, name) {
  const loaded = await program();
  show('');
  clearDiagnosis();
  screen.reset();
  // The screen's hand-overs, standard output and standard error go to the
  // terminal in the order the program made them, as on a console.
  const run = await loaded.run(bytes, { terminal: screen.write, output: screen.write, error: screen.write });
  await screen.drawn();
  await nextFrame();
  await nextFrame();
  showResult(run.result, run.status, bytes.length);
  await showDiagnosis(loaded, bytes, run.status);
  fileName.textContent = name;
  nameInFileControl(file);
  statusWords.textContent = plainWords(await wordsReady, run.status);
  statusShown.textContent = String(run.status);
  markResultScrolls();
  if (!diagnosis.hidden) outcome.scrollIntoView({ block: 'nearest' });
  // Last, so that whoever waits for the count finds the whole run shown.
  runs += 1;
  statusShown.dataset.runs = String(runs);
}

// Runs follow one another: a file chosen during a run waits for its end.
function start(file, name = file.name) {
  queue = queue
    .then(() => file.arrayBuffer())
    .then((bytes) => runOn(new Uint8Array(bytes), file, name))
    .catch((error) => show(`${name} did not run: ${error.message}. Choose the file again to try once more.`));
}

input.addEventListener('change', () => {
  if (input.files.length > 0) start(input.files[0]);
});
// Emptied as the chooser opens, so that the same file chosen again runs
// again; a chooser closed with no choice leaves the name of the file that
// ran.
let named = null;
input.addEventListener('click', () => {
  named = input.files.length > 0 ? input.files[0] : null;
  input.value = '';
});
input.addEventListener('cancel', () => {
  if (named) nameInFileControl(named);
});
// A file chosen before the script ran.
if (input.files.length > 0) start(input.files[0]);

exampleButton.addEventListener('click', () => {
  queue = queue
    .then(() => exampleBytes())
    .then((bytes) => start(new File([bytes], 'ishodnii.txt', { type: 'text/plain' }), 'the example ishodnii.txt'))
    .catch((error) => show(`The example did not run: ${error.message}`));
});

// The copy is the result file's text to the byte, CR LF and all.
copyButton.addEventListener('click', async () => {
  const text = resultText.textContent;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    selectResult();
    if (!document.execCommand('copy')) {
      show('The text could not be copied here: select it in the box and copy it.');
      return;
    }
  }
  show('The text of rezultat.txt is copied.');
});

function selectResult() {
  const range = document.createRange();
  range.selectNodeContents(resultText);
  const selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
}

// Select all, in the box, selects the report, not the page.
resultText.addEventListener('keydown', (event) => {
  if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'a') {
    event.preventDefault();
    selectResult();
  }
});

// A drop anywhere on the page is taken.
const page = document.documentElement;
page.addEventListener('dragover', (event) => {
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  page.classList.add('dropping');
});
page.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) page.classList.remove('dropping');
});
page.addEventListener('drop', (event) => {
  event.preventDefault();
  page.classList.remove('dropping');
  const { files } = event.dataTransfer;
  if (files.length === 0) {
    show(
      'The drop held no file: drop the file ishodnii.txt itself, from a file manager (a text or a link is not read).',
    );
  } else if (files.length > 1) {
    show(`${files.length} files were dropped, and none of them ran: drop one file at a time.`);
  } else {
    start(files[0]);
  }
});

program().catch((error) =>
  show(`The program could not be loaded (${error.message}). It is tried again when you choose a file.`),
);

if (wholeInOneFile()) {
  document.getElementById('offline-note').textContent =
    'This page is whole in this one file: saved, it runs opened as a file, with neither the network nor a server.';
} else {
  keepForOffline();
}
