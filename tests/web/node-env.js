// Under node the test programs see the process's environment (CTest's SDL drivers, the tests'
// own variables), as they do natively; emscripten otherwise gives them a fixed one of its own.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof process !== 'undefined' && process.env) Object.assign(ENV, process.env);
});
// The program's WebAssembly read from the file beside it: this emscripten would fetch() it when
// node has fetch, which does not take a file name.
Module.wasmBinary = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
