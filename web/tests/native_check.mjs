// The native program's check: `matrix_report --check` run in a folder that
// holds the input as ishodnii.txt (or nothing, for a null input); what it
// writes to standard output and the status it ends with.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export function nativeCheck(program, input) {
  const folder = mkdtempSync(path.join(tmpdir(), 'matrix-report-check-'));
  try {
    if (input !== null) writeFileSync(path.join(folder, 'ishodnii.txt'), input);
    const run = spawnSync(program, ['--check'], { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'] });
    if (run.error) throw run.error;
    if (run.status === null) throw new Error(`the native check ended by ${run.signal}`);
    return { status: run.status, output: run.stdout, error: run.stderr };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
