// One run of the program: a new instance of the compiled module, given the
// input file's bytes (or null for no file), and what the run gave back.
// The page and the tests under Node share it.
//
//   const program = await loadProgram(createMatrixReport, wasmBytes);
//   const run = await program.run(inputBytes, { terminal(bytes) { ... } });
//   const check = await program.run(inputBytes, {}, ['--check']);
//   const verify = await program.run(inputBytes, {}, ['--verify'], oldResultBytes);
//   run.status, run.result (Uint8Array, or null when no result file was
//   made), run.output and run.error (standard output's and standard
//   error's bytes), run.terminal (every hand-over to the terminal, in
//   order). `watch` may take the terminal's, output's and error's bytes as
//   they come. `args` are the program's command line after its name.
//   `archived`, when given, is an old rezultat.txt in the program's folder,
//   there to be verified (or null).

function joined(parts) {
  const size = parts.reduce((total, part) => total + part.length, 0);
  const all = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

// `factory` is the module's createMatrixReport; the binary is compiled
// once and each run instantiates it anew, so that every run starts from
// the program's zero state.
export async function loadProgram(factory, wasmBytes) {
  const compiled = await WebAssembly.compile(wasmBytes);

  async function run(input, watch = {}, args = [], archived = null) {
    const result = [];
    const output = [];
    const error = [];
    const terminal = [];
    let created = false;
    let status = null;
    const page = {
      input,
      archived,
      createResult() {
        created = true;
        result.length = 0;
      },
      writeResult(bytes) {
        result.push(bytes);
      },
      writeTerminal(bytes) {
        terminal.push(bytes);
        if (watch.terminal) watch.terminal(bytes);
      },
      writeOutput(bytes) {
        output.push(bytes);
        if (watch.output) watch.output(bytes);
      },
      writeError(bytes) {
        error.push(bytes);
        if (watch.error) watch.error(bytes);
      },
      end(code) {
        status = code;
      },
    };
    await factory({
      page,
      // Always given, so that no command line of the process that hosts
      // the module (Node's own) reaches the program.
      arguments: [...args],
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance));
        return {};
      },
      // The program's end throws out of its code on every platform; the
      // module catches it. Nothing is printed of the module's own. An
      // answer to --help or --version returns from main, past the host's
      // end: the code it returns is then the status.
      quit(code, thrown) {
        if (status === null) status = code;
        throw thrown;
      },
      print() {},
      printErr() {},
    });
    if (status === null) throw new Error('the program did not end');
    return {
      status,
      result: created ? joined(result) : null,
      output: joined(output),
      error: joined(error),
      terminal,
    };
  }

  return { run };
}
