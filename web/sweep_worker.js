// A Web Worker of the page's experiment: loads the page's program (whose
// main, with no page, does nothing) and runs the runs it is sent, one at a
// time, sending back each run's row as the batch runner writes it.
'use strict';
var ready = new Promise(function(resolve) {
  self.Module = {print: function() {}, printErr: function() {}, onRuntimeInitialized: resolve};
  importScripts('quorblet.js');
});
function text(m, s) {
  var size = m.lengthBytesUTF8(s) + 1, at = m._malloc(size);
  m.stringToUTF8(s, at, size);
  return at;
}
// {settings, vary, ticks, runs: [{index, point, seed}]}: {index, row, tick, population, mean} a
// run (its row and samples), then {done}.
onmessage = function(event) {
  var job = event.data;
  ready.then(function() {
    var m = self.Module;
    var settings = text(m, job.settings), vary = text(m, job.vary);
    job.runs.forEach(function(run) {
      var out = m._quorblet_sweep_row(settings, vary, run.point, run.seed, job.ticks);
      var done = JSON.parse(m.UTF8ToString(out));
      done.index = run.index;
      postMessage(done);
      m._free(out);
    });
    m._free(settings);
    m._free(vary);
    postMessage({done: true});
  });
};
