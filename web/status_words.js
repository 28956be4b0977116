// What an exit status means, in the program's own words: read from its
// --help, so that the page holds no copy of them. In that text the
// paragraph that begins "Exit status:" says what 0 means ("0 when ...,"),
// and the lines under it of the form "  NNN  meaning" say what each code
// met most means; a meaning may go on, indented as far, on the lines after.
// A code that --help gains is a word the page gains.

const codeLine = /^\s+(\d{1,3})\s{2,}(\S.*)$/;
const zeroClause = /\b0 when (.+?)(?:, otherwise\b|[.;](?:\s|$))/;

// A Map from status to its words; empty when the text has no exit status
// paragraph.
export function statusWordsFromHelp(help) {
  const words = new Map();
  const lines = help.split(/\r?\n/);
  let at = lines.findIndex((line) => line.startsWith('Exit status'));
  if (at < 0) return words;

  const paragraph = [];
  for (; at < lines.length && lines[at].trim() !== '' && !codeLine.test(lines[at]); at += 1) {
    paragraph.push(lines[at].trim());
  }
  const zero = zeroClause.exec(paragraph.join(' '));
  if (zero) words.set(0, zero[1]);

  let code = null;
  let indent = 0;
  for (; at < lines.length; at += 1) {
    const line = lines[at];
    const entry = codeLine.exec(line);
    if (entry) {
      code = Number(entry[1]);
      indent = line.indexOf(entry[2]);
      words.set(code, entry[2].trimEnd());
    } else if (code !== null && line.trim() !== '' && line.search(/\S/) >= indent) {
      words.set(code, `${words.get(code)} ${line.trim()}`);
    } else {
      code = null;
    }
  }
  return words;
}

// The words for one status; a code that --help does not name is still
// said to be a run-time error's, and 0 is none.
export function statusWordsFor(words, status) {
  if (words.has(status)) return words.get(status);
  return status === 0 ? 'no run-time error' : 'a run-time error that is not among the codes met most';
}

// What a --verify status means, from the same --help: the option's own
// paragraph ends "Exit with 0 when ..., 1 when ..., 2 when ...". A Map
// from status to its words; empty when the text has no such paragraph.
export function verifyWordsFromHelp(help) {
  const words = new Map();
  const lines = help.split(/\r?\n/);
  let at = lines.findIndex((line) => line.trim().startsWith('--verify'));
  if (at < 0) return words;
  const paragraph = [];
  for (; at < lines.length && lines[at].trim() !== ''; at += 1) paragraph.push(lines[at].trim());
  const exits = /\bExit with (.+)$/.exec(paragraph.join(' '));
  if (!exits) return words;
  for (const clause of exits[1].matchAll(/(\d+) when (.+?)(?=, (?:and )?\d+ when |[.;]?$)/g)) {
    words.set(Number(clause[1]), clause[2]);
  }
  return words;
}

// The words for one --verify status; one that --help does not name is
// said to be the program's own code.
export function verifyWordsFor(words, status) {
  return words.get(status) ?? 'a status that --help does not list for --verify';
}
