// Under node the test programs see the process's environment (CTest's SDL drivers, the tests'
// own variables), as they do natively; emscripten otherwise gives them a fixed one of its own.
// Each program also gets a temporary folder of its own: this libc names temporary files from a
// clock of whole milliseconds, so programs started together would pick the same names.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof process === 'undefined' || !process.env) return;
  Object.assign(ENV, process.env);
  var fs = require('fs');
  var tmp = fs.mkdtempSync(require('path').join(require('os').tmpdir(), 'skarnox-wasm-'));
  ENV.TMPDIR = tmp;
  process.on('exit', function () {
    fs.rmSync(tmp, { recursive: true, force: true });
  });
});
// The program's WebAssembly read from the file beside it: this emscripten would fetch() it when
// node has fetch, which does not take a file name.
Module.wasmBinary = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
