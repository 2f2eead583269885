// The page's experiment panel: up to four worlds (the world beside the
// screen, compare mode's two, world files, or the world beside the screen
// with a parameter over values) over seeds 1 to N, to T ticks, run flat out
// in Web Workers (sweep_worker.js), each of which loads the page's program.
// The rows are the batch runner's for the same grid (page_plan.h), and the
// picture is its report (--band ci --report FILE.svg), drawn by the report
// module from the runs done, in the rows' order, while the experiment runs.
(function() {
  'use strict';
  var $ = function(id) { return document.getElementById(id); };
  var page = window.quorbletPage;
  var chosen = [];        // the worlds listed: {name, settings}
  var experiment = null;  // the one running or last run

  function say(text, refused) { page.show($('x-said'), {kind: refused ? 'refused' : 'said', text: text}); }

  // ---- the worlds listed ---------------------------------------------------------------

  function showChosen() {
    var list = $('x-worlds');
    list.textContent = '';
    chosen.forEach(function(world, i) {
      var item = document.createElement('li');
      item.appendChild(document.createTextNode(world.name + ' '));
      var remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Remove';
      remove.setAttribute('aria-label', 'Remove world ' + (i + 1) + ': ' + world.name);
      remove.addEventListener('click', function() {
        chosen.splice(i, 1);
        showChosen();
      });
      item.appendChild(remove);
      list.appendChild(item);
    });
    $('x-none').hidden = chosen.length > 0;
    $('x-clear').disabled = !chosen.length;
  }

  // Worlds added to the list, at most four in all.
  function add(worlds) {
    if (chosen.length + worlds.length > 4) return say('Not added: an experiment takes at most four worlds', true);
    chosen = chosen.concat(worlds);
    showChosen();
    say('Added ' + worlds.map(function(w) { return w.name; }).join(' and '));
  }

  function addVaried() {
    var answer = page.callPlain('quorblet_sweep_vary', page.settings(), varied());
    if (answer.kind === 'refused') return say('Not added: ' + answer.text, true);
    add(answer.worlds.map(function(w) { return {name: w.label + ' (the world beside the screen)', settings: w.settings}; }));
  }

  function varied() { return $('x-vary').value + '=' + $('x-values').value.trim(); }

  function addFile(file) {
    page.readWorldFile(file).then(function(read) {
      if (read.kind === 'refused') return say('Not added: ' + read.text, true);
      add([{name: 'the world file ' + file.name, settings: read.settings.join('\n')}]);
    }, function(e) { say('Not added: the browser could not read ' + file.name + ' (' + e.message + ')', true); });
  }

  // The worlds to run: those listed, else the world beside the screen over the values of Vary.
  function worldsToRun() {
    if (chosen.length) return {worlds: chosen};
    var answer = page.callPlain('quorblet_sweep_vary', page.settings(), varied());
    if (answer.kind === 'refused') return answer;
    return {worlds: answer.worlds.map(function(w) { return {name: 'the world beside the screen', settings: w.settings}; })};
  }

  // ---- running it ----------------------------------------------------------------------

  function run() {
    var seeds = Number($('x-seeds').value.trim()), ticks = Number($('x-ticks').value.trim());
    if (!(seeds >= 1 && seeds <= 1000 && Math.floor(seeds) === seeds)) {
      return say('Not run: seeds takes a whole number from 1 to 1000', true);
    }
    if (!(ticks >= 1 && ticks <= 2147483647 && Math.floor(ticks) === ticks)) {
      return say('Not run: ticks takes a whole number from 1 to 2147483647', true);
    }
    var given = worldsToRun();
    if (given.kind === 'refused') return say('Not run: ' + given.text, true);
    var worlds = given.worlds.map(function(w) { return w.settings; }).join('\n--\n');
    var plan = page.callPlain('quorblet_sweep_plan', worlds, seeds, ticks);
    if (plan.kind === 'refused') return say('Not run: ' + plan.text, true);
    var begun = page.callPlain('quorblet_report_begin', worlds, seeds, ticks);
    if (begun.kind === 'refused') return say('Not run: ' + begun.text, true);
    var e = {plan: plan, names: plan.worlds.map(function(w) { return given.worlds[w.given].name; }), worlds: worlds,
             seeds: seeds, ticks: ticks, rows: [], records: [], results: [], fed: 0, given: 0, next: 0,
             total: plan.worlds.length * seeds, workers: [], stopped: false, started: performance.now()};
    experiment = e;
    var cores = Math.max(1, Math.min(navigator.hardwareConcurrency || 4, 16, e.total));
    e.cores = cores;
    function send(worker) {
      if (e.stopped || e.next >= e.total) {
        worker.terminate();
        e.workers = e.workers.filter(function(w) { return w !== worker; });
        if (!e.workers.length) finish(e);
        return;
      }
      var k = e.next++;
      worker.postMessage({worlds: e.worlds, ticks: e.ticks,
                          runs: [{index: k, world: Math.floor(k / e.seeds), seed: k % e.seeds + 1}]});
    }
    for (var i = 0; i < cores; i++) {
      var worker = new Worker('sweep_worker.js');
      worker.onmessage = (function(w) {
        return function(event) {
          if (event.data.done) return send(w);
          e.rows[event.data.index] = event.data.row;
          e.records[event.data.index] = event.data.record;
          e.results[event.data.index] = event.data.result;
          e.given += 1;
          show(e);
        };
      })(worker);
      worker.onerror = function() { e.stopped = true; say('The experiment\'s workers could not start', true); };
      e.workers.push(worker);
      send(worker);
    }
    $('x-run').disabled = true;
    $('x-stop').disabled = false;
    $('x-csv').disabled = true;
    $('x-svg').disabled = true;
    $('x-command').textContent = 'Its rows are those of ' + plan.command + ' --no-draw' +
        (plan.points ? ' of points ' + plan.points + ' (the grid\'s other points left out)' : '') +
        '; its report is that command\'s --band ci' + (plan.points ? ' --points ' + plan.points : '') +
        ' --report FILE.svg.';
    say('Running ' + e.total + ' runs on ' + cores + ' workers');
    show(e);
  }

  // The runs done with none missing before them, as the batch runner gives them.
  function doneRows(e) {
    var rows = [];
    for (var i = 0; i < e.total && e.rows[i] !== undefined; i++) rows.push(e.rows[i]);
    return rows;
  }

  function finish(e) {
    var rows = doneRows(e), seconds = (performance.now() - e.started) / 1000;
    e.csv = e.plan.header + rows.join('');
    $('x-run').disabled = false;
    $('x-stop').disabled = true;
    $('x-csv').disabled = false;
    $('x-svg').disabled = false;
    show(e);
    say((e.stopped ? 'Stopped: ' : 'Done: ') + rows.length + ' of ' + e.total + ' runs on ' + e.cores +
        ' workers in ' + seconds.toFixed(2) + ' s');
  }

  // The report: the runs done so far in the rows' order into the report, its picture drawn again
  // at most a few times a second; and each world's runs in words.
  function show(e) {
    $('x-progress').max = e.total;
    $('x-progress').value = e.given;
    var now = performance.now();
    if (e.drawnAt && now - e.drawnAt < 400 && e.given !== e.total && e.csv === undefined) return;
    e.drawnAt = now;
    while (e.fed < e.total && e.records[e.fed] !== undefined) {
      page.callPlain('quorblet_report_add', Math.floor(e.fed / e.seeds), e.records[e.fed]);
      e.records[e.fed] = null;
      e.fed += 1;
    }
    e.svg = page.callPlain('quorblet_report_svg').svg;
    var picture = $('x-report');
    if (picture.dataset.url) URL.revokeObjectURL(picture.dataset.url);
    picture.dataset.url = URL.createObjectURL(new Blob([e.svg], {type: 'image/svg+xml'}));
    picture.src = picture.dataset.url;
    picture.hidden = false;
    picture.dataset.runs = String(e.fed);
    var list = $('x-result');
    list.textContent = '';
    var said = [];
    e.plan.worlds.forEach(function(world, p) {
      var ends = [], means = [], died = 0, full = 0, n = 0;
      for (var s = 0; s < e.seeds; s++) {
        var r = e.results[p * e.seeds + s];
        if (!r) continue;
        n += 1;
        ends.push(r.end_tick);
        if (r.population === 0) died += 1;
        else means.push(r.mean_strength);
        if (r.end === 'full') full += 1;
      }
      ends.sort(function(a, b) { return a - b; });
      var mean = means.reduce(function(a, b) { return a + b; }, 0) / (means.length || 1);
      var sd = Math.sqrt(means.reduce(function(a, b) { return a + (b - mean) * (b - mean); }, 0) /
                         Math.max(1, means.length - 1));
      var band = 1.96 * sd / Math.sqrt(means.length || 1);
      var item = document.createElement('li');
      item.dataset.n = String(n);
      item.textContent = (world.label || e.names[p]) + (world.label ? ' (' + e.names[p] + ')' : '') + ': ' + n +
                         ' runs, ' + (n ? (100 * died / n).toFixed(1) : '0.0') + '% died out, ' + full +
                         ' filled the table' + (n ? ', median end tick ' + ends[Math.floor((n - 1) / 2)] : '') +
                         (means.length ? '; mean strength at the end ' + mean.toFixed(3) + ' (95% band ' +
                          (mean - band).toFixed(3) + ' to ' + (mean + band).toFixed(3) + ')' : '');
      said.push(item.textContent);
      list.appendChild(item);
    });
    picture.alt = 'The experiment\'s report, as quorblet-batch --report draws it: each world\'s population and ' +
                  'mean strength against ticks with the 95% band of the mean, its end ticks and its runs. ' +
                  said.join('. ');
  }

  function download(text, type, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    say('Saved ' + name + ' to the browser\'s downloads');
  }

  // Compare mode's two worlds as Vary's, when they differ in one parameter: that parameter over the
  // first world's value and the second's.
  page.onCompare = function(s, parameters) {
    var differ = parameters.filter(function(p) { return s.values[p.name] !== s.second.values[p.name]; });
    if (differ.length !== 1 || experiment && !experiment.csv) return;
    $('x-vary').value = differ[0].name;
    $('x-values').value = s.values[differ[0].name] + ',' + s.second.values[differ[0].name];
  };

  page.onStart = function() {
    page.parameters().forEach(function(p) {
      var option = document.createElement('option');
      option.value = p.name;
      option.textContent = p.name;
      if (p.name === 'mating_exponent') option.selected = true;
      $('x-vary').appendChild(option);
    });
    $('x-add-world').addEventListener('click', function() {
      add([{name: 'the world beside the screen', settings: page.settings()}]);
    });
    $('x-add-compare').addEventListener('click', function() {
      if (!page.comparing()) return say('Not added: compare mode is off (Compare two worlds, above)', true);
      add([{name: 'compare mode\'s first world', settings: page.settings()},
           {name: 'compare mode\'s second world', settings: page.settings('b-')}]);
    });
    $('x-add-vary').addEventListener('click', addVaried);
    $('x-add-file').addEventListener('click', function() { $('x-add-file-input').click(); });
    $('x-add-file-input').addEventListener('change', function() {
      var file = $('x-add-file-input').files[0];
      $('x-add-file-input').value = '';
      if (file) addFile(file);
    });
    $('x-clear').addEventListener('click', function() {
      chosen = [];
      showChosen();
    });
    $('x-run').addEventListener('click', run);
    $('x-stop').addEventListener('click', function() { if (experiment) experiment.stopped = true; });
    $('x-csv').addEventListener('click', function() {
      if (experiment && experiment.csv) download(experiment.csv, 'text/csv', 'quorblet-experiment.csv');
    });
    $('x-svg').addEventListener('click', function() {
      if (experiment && experiment.svg) download(experiment.svg, 'image/svg+xml', 'quorblet-experiment.svg');
    });
    showChosen();
  };
})();
