// The wasm host's calls into the page (host/wasm/page_calls.h). Each run of
// the module is given `page`, an object with the page's side of the run:
//   input        a Uint8Array with the chosen file's bytes, or null
//   createResult(), writeResult(bytes), writeTerminal(bytes),
//   writeOutput(bytes), writeError(bytes), end(status)
// Bytes handed to the page are copies: the module's memory is not kept.
mergeInto(LibraryManager.library, {
  page_input_size: function() {
    var input = Module['page']['input'];
    return input ? input.length : -1;
  },
  page_read_input: function(position, into, size) {
    var input = Module['page']['input'];
    if (!input || position >= input.length) return 0;
    var part = input.subarray(position, Math.min(input.length, position + size));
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
