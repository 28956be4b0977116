// Whether a Node version is in a package's range of Node versions (its
// "engines"), as npm reads such a range: alternatives split by "||", each
// a list of comparisons that must all hold (">=18", "<21", "^18.17.0",
// "~20.5", "18.x", "*"), or a hyphen range ("18 - 20"). A range in any
// other form throws, rather than pass or fail on a guess.

function parseVersion(text, range) {
  const match = /^v?(\d+|[xX*])(?:\.(\d+|[xX*]))?(?:\.(\d+|[xX*]))?$/.exec(text);
  if (!match) throw new Error(`"${range}": "${text}" is not a version`);
  const parts = match.slice(1).map((part) => (part === undefined || /^[xX*]$/.test(part) ? null : Number(part)));
  // The parts given, up to the first wildcard.
  const given = parts.indexOf(null) < 0 ? 3 : parts.indexOf(null);
  return { numbers: parts.map((part, at) => (at < given ? part : 0)), given };
}

function compare(a, b) {
  for (let at = 0; at < 3; at += 1) {
    if (a[at] !== b[at]) return a[at] < b[at] ? -1 : 1;
  }
  return 0;
}

// The version just past every one that `given` parts of `numbers` match:
// 18 -> 19.0.0, 18.17 -> 18.18.0.
function pastGiven(numbers, given) {
  if (given === 0) return null;
  const next = numbers.slice(0, given);
  next[given - 1] += 1;
  while (next.length < 3) next.push(0);
  return next;
}

// One comparison as bounds: `low` (inclusive) and `high` (exclusive), or
// `highIn` (inclusive); a missing bound is open.
function bounds(operator, text, range) {
  const { numbers, given } = parseVersion(text, range);
  const past = pastGiven(numbers, given);
  switch (operator) {
    case '>=':
      return { low: numbers };
    case '>':
      if (given === 3) return { lowOut: numbers };
      return past ? { low: past } : { high: [0, 0, 0] };
    case '<':
      return { high: numbers };
    case '<=':
      if (given === 3) return { highIn: numbers };
      return past ? { high: past } : {};
    case '~': {
      const to = given === 3 ? pastGiven(numbers, 2) : past;
      return { low: numbers, high: to };
    }
    case '^': {
      const first = numbers.slice(0, given).findIndex((part) => part !== 0);
      const keep = first < 0 ? given : first + 1;
      return { low: numbers, high: pastGiven(numbers, keep) };
    }
    default:
      return past ? { low: numbers, high: past } : {};
  }
}

function holds(version, { low, lowOut, high, highIn }) {
  if (low && compare(version, low) < 0) return false;
  if (lowOut && compare(version, lowOut) <= 0) return false;
  if (high && compare(version, high) >= 0) return false;
  if (highIn && compare(version, highIn) > 0) return false;
  return true;
}

function alternativeHolds(version, alternative, range) {
  const hyphen = /^(\S+)\s+-\s+(\S+)$/.exec(alternative);
  if (hyphen) {
    return holds(version, bounds('>=', hyphen[1], range)) && holds(version, bounds('<=', hyphen[2], range));
  }
  // An operator is written with or without a space before its version.
  const words = alternative.replace(/(>=|<=|>|<|=|\^|~>?)\s+/g, '$1').split(/\s+/).filter(Boolean);
  return words.every((word) => {
    const [, operator, text] = /^(>=|<=|>|<|=|\^|~>?)?(.*)$/.exec(word);
    return holds(version, bounds(operator === '~>' ? '~' : operator ?? '=', text, range));
  });
}

export function nodeInRange(nodeVersion, range) {
  const { numbers, given } = parseVersion(nodeVersion, range);
  if (given !== 3) throw new Error(`"${nodeVersion}" is not a whole version`);
  return range.split('||').some((alternative) => alternativeHolds(numbers, alternative.trim(), range));
}
