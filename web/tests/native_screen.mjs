// The native program's screen: the program runs in a tmux pane of 80 by 25
// cells, on a folder holding the input, and the pane is read back: its
// rows (trailing blanks dropped) and its cursor (0-based column and row).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, existsSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const quoted = (text) => `'${text.replaceAll("'", "'\\''")}'`;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

export async function nativeScreen(program, input) {
  const folder = mkdtempSync(path.join(tmpdir(), 'matrix-report-screen-'));
  const socket = `matrix-report-${process.pid}-${path.basename(folder)}`;
  const tmux = (...args) => execFileSync('tmux', ['-L', socket, '-f', '/dev/null', ...args], {
    encoding: 'latin1',
  });
  try {
    if (input !== null) writeFileSync(path.join(folder, 'ishodnii.txt'), input);
    const done = path.join(folder, 'status');
    const command =
      `cd ${quoted(folder)} && ${quoted(program)}; echo $? > ${quoted(done)}; exec sleep 600`;
    tmux('new-session', '-d', '-x', '80', '-y', '25', 'sh', '-c', command);
    for (let waited = 0; !existsSync(done); waited += 20) {
      if (waited > 10000) throw new Error('the native program did not end');
      await sleep(20);
    }
    const rows = tmux('capture-pane', '-p').split('\n').slice(0, 25).map((row) => row.trimEnd());
    const [col, row] = tmux('display-message', '-p', '#{cursor_x} #{cursor_y}')
      .trim()
      .split(' ')
      .map(Number);
    return { rows, cursor: { col, row } };
  } finally {
    try {
      tmux('kill-server');
    } catch {
      // already gone
    }
    rmSync(folder, { recursive: true, force: true });
  }
}
