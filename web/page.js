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
//
// An old rezultat.txt, chosen in its own control or dropped (a file of
// that name, in any case, goes there), turns each run into the program's
// --verify on the two files: its lines stand in the outcome region with its
// status, and nothing is written. The old file is read here too, and its
// bytes go only to the program.
import { loadProgram } from './run.js';
import { statusWordsFor, statusWordsFromHelp, verifyWordsFor, verifyWordsFromHelp } from './status_words.js';
import { openScreen } from './terminal_screen.js';
import { programBytes, exampleBytes, wholeInOneFile } from './page_sources.js';
import { keepForOffline } from './page_offline.js';

const input = document.getElementById('input-file');
const archivedInput = document.getElementById('archived-file');
const forgetButton = document.getElementById('forget-archived');
const verified = document.getElementById('verified');
const archivedName = document.getElementById('archived-name');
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
archivedInput.disabled = false;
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
    // The words for each status, the report's and the verify's, from the
    // program's own --help.
    wordsReady = programReady
      .then((loaded) => loaded.run(null, {}, ['--help']))
      .then((help) => ({
        report: statusWordsFromHelp(byteText(help.output)),
        verify: verifyWordsFromHelp(byteText(help.output)),
      }));
    programReady.catch(() => {
      programReady = null;
    });
  }
  return programReady;
}

// A file control names the file that ran, also when it was dropped or
// was the example; null empties it.
function nameInFileControl(control, file) {
  if (file === null) {
    control.value = '';
    return;
  }
  if (control.files.length === 1 && control.files[0] === file) return;
  const transfer = new DataTransfer();
  transfer.items.add(file);
  control.files = transfer.files;
}

let runs = 0;
let queue = Promise.resolve();

async function runReport(bytes, file, name) {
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
  nameInFileControl(input, file);
  showArchived(null);
  statusWords.textContent = plainWords((await wordsReady).report, run.status);
  statusShown.textContent = String(run.status);
  markResultScrolls();
  if (!diagnosis.hidden) outcome.scrollIntoView({ block: 'nearest' });
  // Last, so that whoever waits for the count finds the whole run shown.
  runs += 1;
  statusShown.dataset.runs = String(runs);
}

// A verify neither shows a screen nor makes a result file: their sections
// stand aside while the old file is chosen.
const reportSections = [document.getElementById('screen-section'), document.getElementById('result-section')];

function showArchived(file) {
  for (const section of reportSections) section.hidden = file !== null;
  verified.hidden = file === null;
  archivedName.textContent = file === null ? '' : file.name;
  forgetButton.hidden = file === null;
  nameInFileControl(archivedInput, file);
}

// The program's --verify on the page's folder: the input (or none) and the
// old rezultat.txt. Its lines are the program's, shown as they are, the
// first difference among them; the screen stays blank and no result file
// is made, as the verify writes none.
async function runVerify(bytes, file, name, old, archived) {
  const loaded = await program();
  show('');
  clearDiagnosis();
  screen.reset();
  const run = await loaded.run(bytes, {}, ['--verify'], old);
  offerResult(null);
  resultText.textContent = '';
  resultWords.textContent =
    'Nothing was written: the old rezultat.txt was held against the report of the input, made in memory.';
  diagnosis.textContent = byteText(run.output) + byteText(run.error);
  diagnosis.hidden = false;
  fileName.textContent = file === null ? 'none: choose the input file' : name;
  nameInFileControl(input, file);
  showArchived(archived);
  statusWords.textContent = `--verify: ${verifyWordsFor((await wordsReady).verify, run.status)}`;
  statusShown.textContent = String(run.status);
  markResultScrolls();
  diagnosis.scrollIntoView({ block: 'nearest' });
  runs += 1;
  statusShown.dataset.runs = String(runs);
}

// The files the next run takes: the input and its name as shown, and the
// old rezultat.txt, when one was given.
const chosen = { file: null, name: '', archived: null };

function bytesOf(file) {
  return file === null ? Promise.resolve(null) : file.arrayBuffer().then((bytes) => new Uint8Array(bytes));
}

// Runs follow one another: a file chosen during a run waits for its end.
function runChosen() {
  const { file, name, archived } = chosen;
  queue = queue
    .then(async () => {
      const bytes = await bytesOf(file);
      if (archived === null) return runReport(bytes, file, name);
      return runVerify(bytes, file, name, await bytesOf(archived), archived);
    })
    .catch((error) => {
      const which = file === null ? archived.name : name;
      show(`${which} did not run: ${error.message}. Choose the file again to try once more.`);
    });
}

function start(file, name = file.name) {
  chosen.file = file;
  chosen.name = name;
  runChosen();
}

function startVerify(archived) {
  chosen.archived = archived;
  runChosen();
}

// Whatever control or drop brings it, a file named rezultat.txt is the old
// report, and any other the input.
function isResultFile(file) {
  return file.name.toLowerCase() === 'rezultat.txt';
}

function take(file) {
  if (isResultFile(file)) startVerify(file);
  else start(file);
}

input.addEventListener('change', () => {
  if (input.files.length === 0) return;
  const file = input.files[0];
  if (isResultFile(file)) nameInFileControl(input, chosen.file);
  take(file);
});
archivedInput.addEventListener('change', () => {
  if (archivedInput.files.length > 0) startVerify(archivedInput.files[0]);
});
forgetButton.addEventListener('click', () => {
  chosen.archived = null;
  showArchived(null);
  if (chosen.file !== null) {
    runChosen();
  } else {
    // Nothing has run but the verify, whose outcome goes with it.
    clearDiagnosis();
    for (const shown of [statusShown, statusWords, resultWords]) shown.textContent = '';
    fileName.textContent = 'none yet';
    show('The old rezultat.txt is put aside: choose the input file to run the report.');
  }
  input.focus();
});
// Emptied as the chooser opens, so that the same file chosen again runs
// again; a chooser closed with no choice leaves the name of the file that
// ran.
for (const control of [input, archivedInput]) {
  let named = null;
  control.addEventListener('click', () => {
    named = control.files.length > 0 ? control.files[0] : null;
    control.value = '';
  });
  control.addEventListener('cancel', () => {
    if (named) nameInFileControl(control, named);
  });
}
// Files chosen before the script ran.
if (archivedInput.files.length > 0) chosen.archived = archivedInput.files[0];
if (input.files.length > 0) take(input.files[0]);
else if (chosen.archived !== null) runChosen();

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
  const files = [...event.dataTransfer.files];
  const results = files.filter(isResultFile);
  if (files.length === 0) {
    show(
      'The drop held no file: drop the file ishodnii.txt itself, from a file manager (a text or a link is not read).',
    );
  } else if (files.length === 2 && results.length === 1) {
    // An input and its old report at once.
    chosen.archived = results[0];
    start(files.find((file) => !isResultFile(file)));
  } else if (files.length > 1) {
    show(
      `${files.length} files were dropped, and none of them ran: drop one file at a time, or an input with its old rezultat.txt.`,
    );
  } else {
    take(files[0]);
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
