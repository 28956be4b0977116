// The wasm host's calls into the page (host/wasm/page_calls.h). Each run of
// the module is given `page`, an object with the page's side of the run:
//   input        a Uint8Array with the chosen file's bytes, or null
//   archived     a Uint8Array with an old result file's bytes, or null
//   createResult(), writeResult(bytes), writeTerminal(bytes),
//   writeOutput(bytes), writeError(bytes), end(status)
// Bytes handed to the page are copies: the module's memory is not kept.
mergeInto(LibraryManager.library, {
  $page_file: function(file) {
    var chosen = file === 0 ? Module['page']['input'] : Module['page']['archived'];
    return chosen || null;
  },
  page_file_size__deps: ['$page_file'],
  page_file_size: function(file) {
    var chosen = page_file(file);
    return chosen ? chosen.length : -1;
  },
  page_read_file__deps: ['$page_file'],
  page_read_file: function(file, position, into, size) {
    var chosen = page_file(file);
    if (!chosen || position >= chosen.length) return 0;
    var part = chosen.subarray(position, Math.min(chosen.length, position + size));
    HEAPU8.set(part, into);
    return part.length;
  },
  page_create_result: function() {
    Module['page']['createResult']();
  },
  page_write_result: function(bytes, size) {
    Module['page']['writeResult'](HEAPU8.slice(bytes, bytes + size));
  },
  page_write_terminal: function(bytes, size) {
    Module['page']['writeTerminal'](HEAPU8.slice(bytes, bytes + size));
  },
  page_write_output: function(bytes, size) {
    Module['page']['writeOutput'](HEAPU8.slice(bytes, bytes + size));
  },
  page_write_error: function(bytes, size) {
    Module['page']['writeError'](HEAPU8.slice(bytes, bytes + size));
  },
  page_end: function(status) {
    Module['page']['end'](status);
  },
});
