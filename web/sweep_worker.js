// A Web Worker of the page's experiment: loads the page's program (whose
// main, with no page, does nothing) and runs the runs it is sent, one at a
// time, sending back each run's row as the batch runner writes it and its
// record for the report (page_sweep.cpp).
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
// {worlds, ticks, runs: [{index, world, seed}]}: {index, row, record, result} a run, then {done}.
onmessage = function(event) {
  var job = event.data;
  ready.then(function() {
    var m = self.Module;
    var worlds = text(m, job.worlds);
    job.runs.forEach(function(run) {
      var out = m._quorblet_sweep_row(worlds, run.world, run.seed, job.ticks);
      var done = JSON.parse(m.UTF8ToString(out));
      done.index = run.index;
      postMessage(done);
      m._free(out);
    });
    m._free(worlds);
    postMessage({done: true});
  });
};
