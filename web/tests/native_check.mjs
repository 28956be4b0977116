// The native program's check and verify: `matrix_report --check` run in a
// folder that holds the input as ishodnii.txt (or nothing, for a null
// input), `matrix_report --verify` in one that holds it and an old result
// file as rezultat.txt (each absent when null); what it writes to standard
// output and the status it ends with.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

function runInFolder(program, args, files) {
  const folder = mkdtempSync(path.join(tmpdir(), 'matrix-report-check-'));
  try {
    for (const [name, bytes] of Object.entries(files)) {
      if (bytes !== null) writeFileSync(path.join(folder, name), bytes);
    }
    const run = spawnSync(program, args, { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'] });
    if (run.error) throw run.error;
    if (run.status === null) throw new Error(`the native ${args[0]} ended by ${run.signal}`);
    return { status: run.status, output: run.stdout, error: run.stderr };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

export function nativeCheck(program, input) {
  return runInFolder(program, ['--check'], { 'ishodnii.txt': input });
}

export function nativeVerify(program, input, archived) {
  return runInFolder(program, ['--verify'], { 'ishodnii.txt': input, 'rezultat.txt': archived });
}
