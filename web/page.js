// The page around the canvas: its size and place in the window, and the
// controls beside it, which call the program (page_controls.cpp) once it
// has started. The program names the run in the page's title; the controls
// show its state as the title changes and a few times a second. Nothing
// takes the focus at load: a key on the screen ends the run.
(function() {
  'use strict';
  var $ = function(id) { return document.getElementById(id); };
  var canvas = $('screen'), stage = $('stage'), box = $('screen-box'), second = $('screen-b');
  var program = 0;
  var shown = {};        // the state last shown
  var parameters = [];   // the world's parameters, as the program lists them
  var pending = {};      // start values edited, for the next New run
  var typedSeed = '';    // the seed typed (or drawn by Random seed) for New run; '' for a new one
  var key = null;        // the screen's colours and panels (strength_key.cpp)
  var samples = {run: '', tick: [], population: [], mean: []};  // the chart's, as the run's
  var samplesB = {run: '', tick: [], population: [], mean: []};  // the second world's (compare mode)
  var drawnB = {};
  var drawn = {};        // what the charts last drew

  // ---- the canvas's size: the largest at which it and the controls fit ------

  var SIDE = 300;  // the controls' column beside the canvas, at least
  function fit() {
    var width = document.documentElement.clientWidth, height = window.innerHeight;
    var ratio = window.devicePixelRatio || 1;
    if (!second.hidden) return fitTwo(width, height, ratio);
    var beside = Math.min((width - SIDE) / 640, height / 480);
    var wide = beside >= 0.75;
    var scale = wide ? beside : Math.min(width / 640, height / 480);
    // 160 x k device pixels by 120 x k... as CSS pixels: 4 x 3 blocks of a
    // whole number of device pixels, so that the pixels stay square.
    var k = Math.max(1, Math.floor(160 * scale * ratio)) / ratio;
    var w = 4 * k, h = 3 * k;
    stage.className = wide ? 'wide' : 'narrow';
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    box.style.width = wide ? w + 'px' : '100%';
    box.style.marginTop = wide && height > h ? Math.floor((height - h) / 2) + 'px' : '0';
  }
  // Compare mode: the two screens side by side beside the controls, or one
  // above the other above them on a narrow window.
  function fitTwo(width, height, ratio) {
    var beside = Math.min((width - SIDE) / 1280, height / 480);
    var wide = beside >= 0.6;
    var scale = wide ? beside : Math.min(width / 640, height / 960);
    var k = Math.max(1, Math.floor(160 * scale * ratio)) / ratio;
    var w = 4 * k, h = 3 * k;
    stage.className = (wide ? 'wide' : 'narrow') + ' two';
    [canvas, second].forEach(function(c) {
      c.style.width = w + 'px';
      c.style.height = h + 'px';
    });
    box.style.width = wide ? 2 * w + 'px' : '100%';
    box.style.marginTop = wide && height > h ? Math.floor((height - h) / 2) + 'px' : '0';
  }
  window.addEventListener('resize', fit);
  fit();

  // ---- calls into the program ---------------------------------------------------

  // Calls the program's function name with the program and args (numbers or
  // strings); returns what it gives back, read as JSON.
  function call() {
    return callOn([program], arguments);
  }

  // The same for a function that takes no program.
  function callPlain() {
    return callOn([], arguments);
  }

  // given: the name, then the args.
  function callOn(args, given) {
    var name = given[0], strings = [];
    for (var i = 1; i < given.length; i++) {
      var a = given[i];
      if (typeof a === 'string') {
        var size = Module.lengthBytesUTF8(a) + 1;
        var at = Module._malloc(size);
        Module.stringToUTF8(a, at, size);
        strings.push(at);
        a = at;
      }
      args.push(a);
    }
    var out = Module['_' + name].apply(null, args);
    strings.forEach(function(at) { Module._free(at); });
    var text = out ? Module.UTF8ToString(out) : 'null';
    if (out) Module._free(out);
    return JSON.parse(text);
  }

  // A control's answer: {kind: 'quiet' | 'said' | 'pending' | 'refused', text}.
  function refusal(answer) { return answer.kind === 'refused'; }
  function saying(text) { return {kind: 'said', text: text}; }

  // Shows a control's answer in element: a refusal in the error's colour
  // with "Error:" before it.
  function show(element, answer) {
    var refused = refusal(answer);
    element.classList.toggle('error', refused);
    element.textContent = '';
    if (refused) {
      var label = document.createElement('strong');
      label.textContent = 'Error: ';
      element.appendChild(label);
    }
    element.appendChild(document.createTextNode(answer.text));
  }

  function say(answer) { show($('said'), answer); }

  // A control's answer: said when there is something to say.
  function act(name) {
    var answer = call.apply(null, arguments);
    if (answer.text) say(answer);
    refresh();
    return answer;
  }

  // ---- the world's parameters beside the canvas -----------------------------------

  // A field a parameter in holder, in fieldsets by the table's groups, each
  // labelled in plain words with the name files and links give it; prefix
  // ('' or 'b-') tells one world's fields from the second's. more(p, cell,
  // input) adds what the world's fields do.
  function parameterFields(holder, prefix, more) {
    var group = null, set = null;
    parameters.forEach(function(p) {
      if (p.group !== group) {
        group = p.group;
        set = document.createElement('fieldset');
        var legend = document.createElement('legend');
        legend.textContent = group;
        set.appendChild(legend);
        holder.appendChild(set);
      }
      var cell = document.createElement('div');
      cell.className = 'param';
      var label = document.createElement('label');
      label.htmlFor = prefix + 'param-' + p.name;
      label.textContent = p.meaning + ' ';
      var code = document.createElement('code');
      code.textContent = p.name;
      label.appendChild(code);
      var input = document.createElement('input');
      input.type = 'text';
      input.id = prefix + 'param-' + p.name;
      input.name = (prefix ? 'b.' : '') + p.name;
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.addEventListener('input', function() { input.dataset.edited = '1'; });
      cell.appendChild(label);
      cell.appendChild(input);
      set.appendChild(cell);
      more(p, cell, input);
    });
  }

  function buildParameters() {
    parameters = call('quorblet_page_parameters');
    parameterFields($('parameters'), '', function(p, cell, input) {
      input.setAttribute('aria-describedby', 'help-' + p.name + ' why-' + p.name);
      var help = document.createElement('span');
      help.className = 'help';
      help.id = 'help-' + p.name;
      help.textContent = p.help;
      var why = document.createElement('span');
      why.className = 'why';
      why.id = 'why-' + p.name;
      why.setAttribute('aria-live', 'polite');
      cell.appendChild(help);
      cell.appendChild(why);
      function apply() {
        delete input.dataset.edited;
        var value = input.value.trim();
        if (shown.values && value === shown.values[p.name] && !(p.name in pending)) {
          why.textContent = '';
          return;
        }
        var answer = call('quorblet_page_set', p.name, value);
        show(why, answer);
        if (answer.kind === 'pending') {
          pending[p.name] = value;
        } else {
          delete pending[p.name];
        }
        if (refusal(answer)) input.value = shown.values[p.name];
        refresh();
      }
      // Edited and not yet applied: the state shown leaves it alone.
      input.addEventListener('change', apply);
      input.addEventListener('keydown', function(event) { if (event.key === 'Enter') apply(); });
    });
  }

  function settings(prefix) {
    return parameters.map(function(p) {
      return p.name + '=' + $((prefix || '') + 'param-' + p.name).value.trim();
    }).join('\n');
  }

  // The second world's parameters (compare mode): taken by the next New run.
  function buildSecondParameters() {
    parameterFields($('b-parameters'), 'b-', function(p, cell, input) {
      input.setAttribute('aria-describedby', 'help-' + p.name);
      input.addEventListener('keydown', function(event) { if (event.key === 'Enter') newRun(); });
    });
  }

  // ---- the controls ---------------------------------------------------------------

  // A new run: of the seed typed, else of a new one the program picks.
  function comparing() { return !second.hidden; }

  // Compare mode on or off: both worlds from tick 0 of the seed shown (or typed).
  function toggleCompare() {
    var on = !comparing();
    if (on) {
      parameters.forEach(function(p) {
        var input = $('b-param-' + p.name);
        if (!input.dataset.edited) input.value = $('param-' + p.name).value;
      });
    }
    var answer = call('quorblet_page_new_run', typedSeed || String(shown.seed), settings(), on ? 1 : 0,
                      on ? settings('b-') : '');
    say(answer);
    refresh();
  }

  function newRun() {
    var answer = call('quorblet_page_new_run', typedSeed, settings(), comparing() ? 1 : 0,
                      comparing() ? settings('b-') : '');
    say(answer);
    if (!refusal(answer)) {
      pending = {};
      parameters.forEach(function(p) { $('why-' + p.name).textContent = ''; });
    }
    refresh();
  }

  function copyLink() {
    var given = call('quorblet_page_link');
    var link = location.href.split(/[?#]/)[0] + '?' + given.query;
    var field = $('link');
    field.value = link;
    field.hidden = false;
    // The tick the link stops at: the run may have gone on since.
    function copied() { say(saying('Copied the link to this run at tick ' + given.tick)); }
    function shownOnly() { say(saying('The link to this run is below: copy it from there')); }
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(link).then(copied, function() {
        field.select();
        try { document.execCommand('copy') ? copied() : shownOnly(); } catch (e) { shownOnly(); }
      });
    } else {
      field.select();
      try { document.execCommand('copy') ? copied() : shownOnly(); } catch (e) { shownOnly(); }
    }
  }

  // ---- the experiment: the world over many seeds in Web Workers ------------------------------

  var experiment = null;  // the one running or last run

  function xSay(text, refused) { show($('x-said'), {kind: refused ? 'refused' : 'said', text: text}); }

  function runExperiment() {
    var vary = $('x-vary').value + '=' + $('x-values').value.trim();
    var plan = callPlain('quorblet_sweep_plan', settings(), vary);
    if (refusal(plan)) return xSay('Not run: ' + plan.text, true);
    var seeds = Number($('x-seeds').value.trim()), ticks = Number($('x-ticks').value.trim());
    if (plan.points.length > 4) return xSay('Not run: an experiment takes at most four worlds', true);
    if (!(seeds >= 1 && seeds <= 1000 && Math.floor(seeds) === seeds)) {
      return xSay('Not run: seeds takes a whole number from 1 to 1000', true);
    }
    if (!(ticks >= 1 && ticks <= 2147483647 && Math.floor(ticks) === ticks)) {
      return xSay('Not run: ticks takes a whole number from 1 to 2147483647', true);
    }
    var e = {plan: plan, settings: settings(), vary: vary, seeds: seeds, ticks: ticks, rows: [], results: [], given: 0, sums: [],
             next: 0, total: plan.points.length * seeds, workers: [], stopped: false, started: performance.now()};
    experiment = e;
    var cores = Math.max(1, Math.min(navigator.hardwareConcurrency || 4, 16, e.total));
    e.cores = cores;
    function send(worker) {
      if (e.stopped || e.next >= e.total) {
        worker.terminate();
        e.workers = e.workers.filter(function(w) { return w !== worker; });
        if (!e.workers.length) finishExperiment(e);
        return;
      }
      var k = e.next++;
      worker.postMessage({settings: e.settings, vary: e.vary, ticks: e.ticks,
                          runs: [{index: k, point: Math.floor(k / e.seeds), seed: k % e.seeds + 1}]});
    }
    for (var i = 0; i < cores; i++) {
      var worker = new Worker('sweep_worker.js');
      worker.onmessage = (function(w) {
        return function(event) {
          if (event.data.done) return send(w);
          e.rows[event.data.index] = event.data.row;
          e.results[event.data.index] = event.data.result;
          e.given += 1;
          addSamples(e, Math.floor(event.data.index / e.seeds), event.data);
          showExperiment(e);
        };
      })(worker);
      worker.onerror = function() { e.stopped = true; xSay('The experiment\'s workers could not start', true); };
      e.workers.push(worker);
      send(worker);
    }
    $('x-run').disabled = true;
    $('x-stop').disabled = false;
    $('x-csv').disabled = true;
    xSay('Running ' + e.total + ' runs on ' + cores + ' workers');
    showExperiment(e);
  }

  // Each world's samples summed, by the sample's place (a sample every 75 ticks): the runs that
  // reached it, and the sums of the mean strength and the population, and of their squares.
  function addSamples(e, point, run) {
    var sums = e.sums[point] || (e.sums[point] = []);
    run.tick.forEach(function(tick, i) {
      var k = sums[i] || (sums[i] = {tick: tick, n: 0, mean: 0, mean2: 0, population: 0, population2: 0});
      k.n += 1;
      k.mean += run.mean[i];
      k.mean2 += run.mean[i] * run.mean[i];
      k.population += run.population[i];
      k.population2 += run.population[i] * run.population[i];
    });
  }

  // The experiment's worlds against ticks, as the batch report draws them: each world's mean over
  // the runs that reached a tick, with the 95% interval of that mean as its band.
  var WORLD_COLOURS = [13, 11, 14, 10];
  function experimentChart(svg, e, what, top, label, decimals) {
    var last = 750;
    e.sums.forEach(function(sums) { if (sums && sums.length) last = Math.max(last, sums[sums.length - 1].tick); });
    var step = axisStep(last, 5), xTop = step * Math.ceil(last / step);
    var at = axes(svg, xTop, top, 'tick', label, decimals);
    var said = [];
    e.plan.points.forEach(function(point, p) {
      var sums = e.sums[p] || [], colour = key.palette[WORLD_COLOURS[p % 4]], line = [], upper = [], lower = [];
      sums.forEach(function(k) {
        var mean = k[what] / k.n, sd = Math.sqrt(Math.max(0, (k[what + '2'] - k.n * mean * mean) / Math.max(1, k.n - 1)));
        var band = k.n > 1 ? 1.96 * sd / Math.sqrt(k.n) : 0;
        var x = at.x(k.tick).toFixed(1);
        line.push(x + ',' + at.y(mean).toFixed(1));
        upper.push(x + ',' + at.y(Math.min(top, mean + band)).toFixed(1));
        lower.unshift(x + ',' + at.y(Math.max(0, mean - band)).toFixed(1));
      });
      if (line.length) {
        node('polygon', {points: upper.concat(lower).join(' '), fill: colour, 'fill-opacity': 0.25, stroke: 'none'}, svg);
        node('polyline', {points: line.join(' '), fill: 'none', stroke: colour, 'stroke-width': 2}, svg);
        var k = sums[sums.length - 1];
        said.push((point.label || 'the world') + ': ' + (k[what] / k.n).toFixed(decimals + 1) + ' at tick ' + k.tick +
                  ' (n ' + k.n + ')');
      }
      node('rect', {x: at.x(0) + 10, y: 14 + 14 * p, width: 14, height: 4, fill: colour}, svg);
      node('text', {x: at.x(0) + 30, y: 20 + 14 * p}, svg, point.label || 'the world');
    });
    svg.setAttribute('aria-label', label + ' against ticks, each world\'s mean with its 95% band: ' +
                     (said.length ? said.join('; ') : 'no samples yet'));
  }

  // The rows done with none missing before them, as the batch runner gives them.
  function xRows(e) {
    var rows = [];
    for (var i = 0; i < e.total && e.rows[i] !== undefined; i++) rows.push(e.rows[i]);
    return rows;
  }

  function finishExperiment(e) {
    var rows = xRows(e), seconds = (performance.now() - e.started) / 1000;
    e.csv = e.plan.header + rows.join('');
    $('x-run').disabled = false;
    $('x-stop').disabled = true;
    $('x-csv').disabled = false;
    showExperiment(e);
    xSay((e.stopped ? 'Stopped: ' : 'Done: ') + rows.length + ' of ' + e.total + ' runs on ' + e.cores +
         ' workers in ' + seconds.toFixed(2) + ' s');
  }

  // The result as the batch runner's report sums it: for each world its runs, the share died out, the
  // full tables, the median end tick, and the mean strength at the end with its band.
  function showExperiment(e) {
    $('x-progress').max = e.total;
    $('x-progress').value = e.given;
    // Drawn again at most a few times a second while it runs.
    var now = performance.now();
    if (!e.drawnAt || now - e.drawnAt > 250 || e.given === e.total || e.csv !== undefined) {
      e.drawnAt = now;
      $('x-charts').hidden = false;
      experimentChart($('x-chart-mean'), e, 'mean', key.chart_strengths, 'mean strength', 1);
      var most = 0;
      e.sums.forEach(function(sums) { (sums || []).forEach(function(k) { most = Math.max(most, k.population / k.n); }); });
      var top = axisStep(Math.max(most, 10), 4) * Math.ceil(Math.max(most, 10) / axisStep(Math.max(most, 10), 4));
      experimentChart($('x-chart-population'), e, 'population', top, 'population', 0);
    } else {
      return;
    }
    var list = $('x-result');
    list.textContent = '';
    e.plan.points.forEach(function(point, p) {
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
      item.textContent = (point.label || 'the world') + ': ' + n + ' runs, ' +
                         (n ? (100 * died / n).toFixed(1) : '0.0') + '% died out, ' + full + ' filled the table' +
                         (n ? ', median end tick ' + ends[Math.floor((n - 1) / 2)] : '') +
                         (means.length ? '; mean strength at the end ' + mean.toFixed(3) + ' (95% band ' +
                          (mean - band).toFixed(3) + ' to ' + (mean + band).toFixed(3) + ')' : '');
      list.appendChild(item);
    });
  }

  function downloadCsv() {
    if (!experiment || !experiment.csv) return;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([experiment.csv], {type: 'text/csv'}));
    link.download = 'quorblet-experiment.csv';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    xSay('Saved quorblet-experiment.csv to the browser\'s downloads');
  }

  // ---- Open world ---------------------------------------------------------------------

  // The reader of world files (world_reader.cpp), loaded when first needed:
  // the batch runner's reader, a program of its own.
  var reader = null;
  function withReader() {
    if (!reader) {
      reader = new Promise(function(resolve, reject) {
        function make() {
          var options = {};
          // The single file carries the reader's WebAssembly in it.
          if (window.quorbletReaderWasm) options.instantiateWasm = window.quorbletReaderWasm;
          window.QuorbletReader(options).then(function(made) { resolve({module: made}); }, reject);
        }
        if (window.QuorbletReader) return make();
        var script = document.createElement('script');
        script.src = 'quorblet-reader.js';
        script.onload = make;
        script.onerror = function() { reject(new Error('cannot load quorblet-reader.js')); };
        document.head.appendChild(script);
      });
      reader.catch(function() { reader = null; });
    }
    return reader;
  }

  function readWorld(module, name, text) {
    var at = [name, text].map(function(s) {
      var size = module.lengthBytesUTF8(s) + 1, where = module._malloc(size);
      module.stringToUTF8(s, where, size);
      return where;
    });
    var out = module._quorblet_read_world(at[0], at[1]);
    at.forEach(function(where) { module._free(where); });
    var read = JSON.parse(module.UTF8ToString(out));
    module._free(out);
    return read;
  }

  function openWorld(file) {
    var failed = function(why) { say({kind: 'refused', text: 'Not opened: ' + why}); };
    var text = file.text ? file.text() : Promise.reject(new Error('no text'));
    Promise.all([text, withReader()]).then(function(got) {
      var read = readWorld(got[1].module, file.name, got[0]);
      if (refusal(read)) return failed(read.text);
      var answer = act('quorblet_page_open_world', file.name, read.settings.join('\n'),
                       read.seed === null ? -1 : read.seed, typedSeed);
      if (!refusal(answer)) {
        pending = {};
        parameters.forEach(function(p) { $('why-' + p.name).textContent = ''; });
      }
    }, function(e) { failed('the browser could not read ' + file.name + ' (' + e.message + ')'); });
  }

  function wire() {
    $('pause').addEventListener('click', function() { act('quorblet_page_pause'); });
    $('step').addEventListener('click', function() { act('quorblet_page_step'); });
    $('pace').addEventListener('input', function() { act('quorblet_page_pace', Number($('pace').value)); });
    // A step on from the pace as it is now (the state shown may be a frame old).
    function paceStep() { return call('quorblet_page_state', 1).step; }
    $('slower').addEventListener('click', function() { act('quorblet_page_pace', Math.max(0, paceStep() - 1)); });
    $('faster').addEventListener('click', function() { act('quorblet_page_pace', Math.min(17, paceStep() + 1)); });
    // A seed typed is New run's until the field is emptied.
    $('seed').addEventListener('input', function() { typedSeed = $('seed').value.trim(); });
    $('seed').addEventListener('keydown', function(event) { if (event.key === 'Enter') newRun(); });
    $('random-seed').addEventListener('click', function() {
      $('seed').value = String(Math.floor(Math.random() * 65536));
      typedSeed = $('seed').value;
    });
    $('new-run').addEventListener('click', newRun);
    $('end-new-run').addEventListener('click', newRun);
    $('run-again').addEventListener('click', function() { act('quorblet_page_run_again'); });
    $('end-run-again').addEventListener('click', function() { act('quorblet_page_run_again'); });
    $('go-on').addEventListener('click', function() {
      act('quorblet_page_go_on');
      // The keyboard's next stop: the controls, not the screen, where any
      // key would stop the run again.
      $('pause').focus();
    });
    $('save-screen').addEventListener('click', function() { act('quorblet_page_save', 'screen'); });
    $('save-world').addEventListener('click', function() { act('quorblet_page_save', 'world'); });
    $('record').addEventListener('click', function() { act('quorblet_page_save', 'recording'); });
    $('copy-link').addEventListener('click', copyLink);
    $('compare').addEventListener('click', toggleCompare);
    $('x-run').addEventListener('click', runExperiment);
    $('x-stop').addEventListener('click', function() { if (experiment) experiment.stopped = true; });
    $('x-csv').addEventListener('click', downloadCsv);
    parameters.forEach(function(p) {
      var option = document.createElement('option');
      option.value = p.name;
      option.textContent = p.name;
      if (p.name === 'mating_exponent') option.selected = true;
      $('x-vary').appendChild(option);
    });
    // Open world: a world file (Save world's, or --print-world's) read by the reader, a new run of it.
    $('open-world').addEventListener('click', function() { $('open-world-file').click(); });
    $('open-world-file').addEventListener('change', function() {
      var file = $('open-world-file').files[0];
      $('open-world-file').value = '';
      if (file) openWorld(file);
    });
  }

  // ---- the run's state on the page ----------------------------------------------------

  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  function setAttribute(element, name, value) {
    if (element.getAttribute(name) !== value) element.setAttribute(name, value);
  }

  // The lines that name the run shown: its tick (as the title does), died
  // out, tick 0's empty arena.
  function showRun(s) {
    var status = 'Seed ' + s.seed + (s.custom ? ', custom world' : '') + ', tick ' + s.tick + ', population ' +
                 s.population + ', ' + (s.state === 'running' ? s.pace : 'ended');
    setText($('status'), status);
    // In a live region of its own, as the end is: the status line changes every tick.
    var died = s.died_out !== null ? 'Died out at tick ' + s.died_out : '';
    setText($('died-out'), died);
    if ($('died-out').hidden !== !died) $('died-out').hidden = !died;
    // Creatures are drawn in their first turn: at tick 0 the arena is empty.
    if ($('tick-zero').hidden !== (s.tick !== 0)) $('tick-zero').hidden = s.tick !== 0;
  }

  function refresh() {
    if (!program) return;
    var s = call('quorblet_page_state', 0);
    showRun(s);
    showNumbers(s);

    var ended = $('ended');
    setText($('end-next'), nextSteps(s));
    if ($('go-on').hidden !== (s.state !== 'stopped')) $('go-on').hidden = s.state !== 'stopped';
    if (s.state !== 'running') {
      setText($('end-text'), 'The run ended at tick ' + s.end.tick + ': ' + s.end.cause + '.' +
                             (s.died_out !== null ? ' It died out at tick ' + s.died_out + '.' : ''));
      if (ended.hidden) {
        ended.hidden = false;
        showBox();
        // A key on the screen stopped it: the keyboard's next stop is Go on.
        if (s.state === 'stopped' && document.activeElement === canvas) $('go-on').focus();
      }
    } else if (!ended.hidden) {
      ended.hidden = true;
    }
    showBox();
    showCharts(s);
    showSecond(s);

    // Only what changed is written: a write, even of the same text, has the
    // browser lay the page out again, four times a second on a paused page.
    setText($('pause'), s.paused ? 'Go on' : 'Pause');
    if ($('pace').value !== String(s.step)) $('pace').value = String(s.step);
    setAttribute($('pace'), 'aria-valuetext', s.pace);
    setText($('pace-shown'), s.pace);
    setAttribute($('record'), 'aria-pressed', s.recording ? 'true' : 'false');
    var busy = s.dialog, running = s.state === 'running';
    ['pause', 'step', 'pace', 'slower', 'faster', 'save-screen', 'record', 'save-world', 'open-world', 'compare', 'new-run',
     'run-again', 'end-run-again', 'end-new-run'].forEach(function(id) {
      var off = busy || (!running && (id === 'pause' || id === 'step' || id === 'pace' || id === 'slower' ||
                                      id === 'faster'));
      if ($(id).disabled !== off) $(id).disabled = off;
    });

    // The field shows the run's seed unless one is typed; the buttons say which New run takes.
    if (!typedSeed && document.activeElement !== $('seed') && $('seed').value !== String(s.seed)) {
      $('seed').value = String(s.seed);
    }
    var next = typedSeed ? 'New run of seed ' + typedSeed : 'New run with a new seed';
    setText($('new-run'), next);
    setText($('end-new-run'), next);
    setText($('run-again'), 'Run again: seed ' + s.seed + ' once more');
    setText($('end-run-again'), 'Run again: seed ' + s.seed + ' once more');
    parameters.forEach(function(p) {
      var input = $('param-' + p.name);
      if (document.activeElement === input || input.dataset.edited || p.name in pending) return;
      if (input.value !== s.values[p.name]) input.value = s.values[p.name];
    });
    var list = $('changes'), lines = s.changes.length ? s.changes : ['none yet'];
    if (list.dataset.lines !== lines.join('\n')) {
      list.dataset.lines = lines.join('\n');
      list.textContent = '';
      lines.forEach(function(line) {
        var item = document.createElement('li');
        item.textContent = line;
        list.appendChild(item);
      });
    }
    shown = s;
  }

  // ---- the run in numbers: the readout, the charts, the end's box ----------------------

  function showNumbers(s) {
    setText($('now-tick'), String(s.tick));
    setText($('now-population'), String(s.population));
    setText($('now-mean'), s.population ? s.mean.toFixed(2) : '-');
  }

  // The end and dying out in one box, shown while either is said.
  function showBox() {
    var off = $('died-out').hidden && $('ended').hidden;
    if ($('end-box').hidden !== off) $('end-box').hidden = off;
  }

  // What to do next, after an end or once the world died out.
  function nextSteps(s) {
    var again = 'Run again replays seed ' + s.seed + ' from tick 0, exactly as before; New run starts ' +
                (typedSeed ? 'seed ' + typedSeed : 'a new seed') + '.';
    if (s.state === 'stopped') return 'Go on carries this run on from tick ' + s.end.tick + '. ' + again;
    if (s.state === 'finished' && s.end.kind === 'full') {
      return 'Every one of the table\'s ' + s.capacity + ' places was taken when a creature was born. ' + again +
             ' A larger capacity (World, below) gives the population room to grow.';
    }
    if (s.state === 'finished') return again;
    if (s.died_out !== null) {
      return 'With no creature left nothing more can happen in this world. ' + again +
             ' Weaker selection or a larger start (World, below) may let it live.';
    }
    return '';
  }

  var SVG = 'http://www.w3.org/2000/svg';
  function node(name, attributes, parent, text) {
    var e = document.createElementNS(SVG, name);
    for (var a in attributes) e.setAttribute(a, attributes[a]);
    if (text !== undefined) e.textContent = text;
    if (parent) parent.appendChild(e);
    return e;
  }

  // Round steps for an axis from 0 to top: about count of them.
  function axisStep(top, count) {
    var raw = top / count, power = Math.pow(10, Math.floor(Math.log10(raw)));
    var steps = [1, 2, 2.5, 5, 10];
    for (var i = 0; i < steps.length; i++) if (steps[i] * power >= raw) return steps[i] * power;
    return 10 * power;
  }

  // Axes from 0 to xTop and 0 to yTop in svg, labelled and numbered (below
  // the room under, when given, and every xStep, when given); returns where
  // a value lies.
  function axes(svg, xTop, yTop, xLabel, yLabel, yDecimals, under, xStep) {
    var width = Math.max(260, svg.parentNode.clientWidth), height = 150 + (under || 0);
    var left = 56, right = 14, top = 10, bottom = 38 + (under || 0);
    svg.setAttribute('width', width);
    svg.setAttribute('height', height);
    svg.setAttribute('viewBox', '0 0 ' + width + ' ' + height);
    svg.textContent = '';
    var w = width - left - right, h = height - top - bottom;
    var at = {x: function(v) { return left + v / xTop * w; }, y: function(v) { return top + h - v / yTop * h; }};
    var xs = xStep || axisStep(xTop, Math.max(2, Math.floor(w / 90))), ys = axisStep(yTop, 4);
    for (var x = 0; x <= xTop + 1e-9; x += xs) {
      node('line', {class: 'grid', x1: at.x(x), x2: at.x(x), y1: top, y2: top + h}, svg);
      node('text', {x: at.x(x), y: top + h + 15 + (under || 0), 'text-anchor': 'middle'}, svg,
           String(Math.round(x * 10) / 10));
    }
    for (var y = 0; y <= yTop + 1e-9; y += ys) {
      node('line', {class: 'grid', x1: left, x2: left + w, y1: at.y(y), y2: at.y(y)}, svg);
      node('text', {x: left - 6, y: at.y(y) + 4, 'text-anchor': 'end'}, svg, y.toFixed(yDecimals));
    }
    node('path', {class: 'axis', d: 'M' + left + ' ' + top + 'V' + (top + h) + 'H' + (left + w)}, svg);
    node('text', {x: left + w / 2, y: height - 4, 'text-anchor': 'middle'}, svg, xLabel);
    node('text', {x: 12, y: top + h / 2, 'text-anchor': 'middle',
                  transform: 'rotate(-90 12 ' + (top + h / 2) + ')'}, svg, yLabel);
    return at;
  }

  // One series against ticks, as the screen's chart plots it, with its last value.
  function seriesChart(svg, values, top, colour, label, decimals, axisDecimals, from) {
    var ticks = (from || samples).tick, n = ticks.length;
    var last = n ? ticks[n - 1] : 0;
    var xTop = axisStep(Math.max(last, 750), 5) * Math.ceil(Math.max(last, 750) / axisStep(Math.max(last, 750), 5));
    var at = axes(svg, xTop, top, 'tick', label, axisDecimals || 0);
    if (n) {
      var points = [];
      for (var i = 0; i < n; i++) points.push(at.x(ticks[i]).toFixed(1) + ',' + at.y(values[i]).toFixed(1));
      node('polyline', {points: points.join(' '), fill: 'none', stroke: colour, 'stroke-width': 2}, svg);
      var value = decimals ? values[n - 1].toFixed(decimals) : String(values[n - 1]);
      node('text', {x: at.x(0) + 8, y: 24}, svg, 'last: ' + value + ' at tick ' + last);
    }
    svg.setAttribute('aria-label', label + ' against ticks, a sample every 75' +
                     (n ? ': the last ' + (decimals ? values[n - 1].toFixed(decimals) : values[n - 1]) +
                      ' at tick ' + last : ': none yet'));
    svg.dataset.last = n ? JSON.stringify([last, values[n - 1]]) : '';
  }

  // The histogram by strength, with each bin's spot colour under its bar.
  function histogramChart(svg, counts) {
    var most = Math.max.apply(null, counts);
    var yTop = axisStep(Math.max(most, 10), 4) * Math.ceil(Math.max(most, 10) / axisStep(Math.max(most, 10), 4));
    var bins = counts.length;
    var at = axes(svg, bins / 2, yTop, 'strength (the spot colour under each bar)', 'creatures', 0, 12, 1);
    var pitch = at.x(0.5) - at.x(0);
    counts.forEach(function(count, b) {
      var x = at.x(b / 2) + 1;
      if (count > 0) {
        node('rect', {x: x, y: at.y(count), width: pitch - 2, height: at.y(0) - at.y(count), fill: key.palette[10],
                      stroke: key.palette[0]}, svg);
      }
      node('rect', {x: x, y: at.y(0) + 3, width: pitch - 2, height: 8, fill: key.palette[key.bins[b].colour],
                    stroke: '#e6e6e6', 'stroke-width': 0.5}, svg);
    });
    var listed = counts.map(function(c, b) { return c ? c + ' at ' + b / 2 : ''; }).filter(Boolean);
    svg.setAttribute('aria-label', 'Living creatures by strength: ' + (listed.length ? listed.join(', ') : 'none'));
    svg.dataset.counts = JSON.stringify(counts);
  }

  // The samples the run took since those held (all of them for a run started since).
  // Of the second world (which 1) in compare mode.
  function followSamples(s, which) {
    var held = which ? samplesB : samples;
    var afresh = held.run !== s.run || s.samples < held.tick.length;
    if (afresh) held = {run: s.run, tick: [], population: [], mean: []};
    if (which) samplesB = held; else samples = held;
    if (s.samples === held.tick.length) return afresh;
    var more = call('quorblet_page_samples', held.tick.length, which || 0);
    held.tick = held.tick.concat(more.tick);
    held.population = held.population.concat(more.population);
    held.mean = held.mean.concat(more.mean);
    return true;
  }

  // Compare mode: the second screen, its numbers, parameters and charts, and both means on one chart.
  function showSecond(s) {
    var on = s.second !== null;
    if (second.hidden === on) {
      second.hidden = !on;
      $('second').hidden = !on;
      fit();
      drawnB = {};
      if (on) compareExperiment(s);
    }
    setAttribute($('compare'), 'aria-pressed', on ? 'true' : 'false');
    setText($('compare'), on ? 'Compare: on (one world only)' : 'Compare two worlds');
    if (!on) return;
    var b = s.second;
    setText($('b-tick'), String(b.tick));
    setText($('b-population'), String(b.population));
    setText($('b-mean'), b.population ? b.mean.toFixed(2) : '-');
    var said = b.end ? 'Its run ended at tick ' + b.end.tick + ': ' + b.end.cause + '.' :
               b.died_out !== null ? 'It died out at tick ' + b.died_out + '.' : '';
    setText($('b-end'), said);
    parameters.forEach(function(p) {
      var input = $('b-param-' + p.name);
      if (document.activeElement === input || input.dataset.edited) return;
      if (input.value !== b.values[p.name]) input.value = b.values[p.name];
    });
    var run = s.run + '/' + b.tick;  // the second world follows the run shown
    var fresh = followSamples({run: s.run, samples: b.samples}, 1) || drawnB.width !== $('second').clientWidth ||
                drawnB.capacity !== b.capacity || drawnB.samples !== samples.tick.length;
    if (fresh) {
      seriesChart($('b-chart-population'), samplesB.population, b.capacity, key.palette[key.population_colour],
                  'population', 0, 0, samplesB);
      seriesChart($('b-chart-mean'), samplesB.mean, key.chart_strengths, key.palette[key.strength_colour],
                  'mean strength', 2, 1, samplesB);
      bothMeans($('chart-means'));
    }
    var counts = JSON.stringify(b.histogram);
    if (fresh || drawnB.counts !== counts) histogramChart($('b-chart-histogram'), b.histogram);
    drawnB = {width: $('second').clientWidth, capacity: b.capacity, counts: counts, samples: samples.tick.length,
              run: run};
  }

  // Compare mode's two worlds as the experiment's, when they differ in one
  // parameter: that parameter varied over the first world's value and the second's.
  function compareExperiment(s) {
    var differ = parameters.filter(function(p) { return s.values[p.name] !== s.second.values[p.name]; });
    if (differ.length !== 1 || experiment && !experiment.csv) return;
    $('x-vary').value = differ[0].name;
    $('x-values').value = s.values[differ[0].name] + ',' + s.second.values[differ[0].name];
  }

  // Both worlds' mean strengths against ticks on one chart.
  function bothMeans(svg) {
    var last = Math.max(samples.tick.length ? samples.tick[samples.tick.length - 1] : 0,
                        samplesB.tick.length ? samplesB.tick[samplesB.tick.length - 1] : 0, 750);
    var step = axisStep(last, 5), xTop = step * Math.ceil(last / step);
    var at = axes(svg, xTop, key.chart_strengths, 'tick', 'mean strength', 1);
    [[samples, key.palette[key.strength_colour], 'first'], [samplesB, key.palette[11], 'second']].forEach(function(one, i) {
      var from = one[0], points = [];
      for (var j = 0; j < from.tick.length; j++) {
        points.push(at.x(from.tick[j]).toFixed(1) + ',' + at.y(from.mean[j]).toFixed(1));
      }
      if (points.length) node('polyline', {points: points.join(' '), fill: 'none', stroke: one[1], 'stroke-width': 2}, svg);
      node('rect', {x: at.x(0) + 10 + 150 * i, y: 16, width: 14, height: 4, fill: one[1]}, svg);
      node('text', {x: at.x(0) + 30 + 150 * i, y: 22}, svg, one[2] + ' world' +
           (from.tick.length ? ': ' + from.mean[from.tick.length - 1].toFixed(2) : ''));
    });
    svg.setAttribute('aria-label', 'Both worlds\' mean strength against ticks');
    svg.dataset.last = JSON.stringify([samples.tick.length ? samples.mean[samples.mean.length - 1] : null,
                                       samplesB.tick.length ? samplesB.mean[samplesB.mean.length - 1] : null]);
  }

  // The charts, drawn again only when what they show changed.
  function showCharts(s) {
    var width = $('charts').clientWidth;
    var fresh = followSamples(s) || drawn.width !== width || drawn.capacity !== s.capacity;
    if (fresh) {
      seriesChart($('chart-population'), samples.population, s.capacity, key.palette[key.population_colour],
                  'population', 0);
      seriesChart($('chart-mean'), samples.mean, key.chart_strengths, key.palette[key.strength_colour],
                  'mean strength', 2, 1);
    }
    var counts = JSON.stringify(s.histogram);
    if (fresh || drawn.counts !== counts) histogramChart($('chart-histogram'), s.histogram);
    drawn = {width: width, capacity: s.capacity, counts: counts};
    showNotes(s);
  }

  // What the screen shows now that looks like a fault, and why.
  function showNotes(s) {
    var notes = [];
    var velocity = Number(s.values.velocity);
    if (velocity > 1) {
      notes.push('At velocity ' + s.values.velocity + ' a creature steps further than the white edge of its ' +
                 'icon, so the screen\'s creatures leave trails: the arena is never cleared.');
    }
    var count = key.histogram_count * s.capacity / key.histogram_capacity;
    if (Math.max.apply(null, s.histogram) > count) {
      notes.push('More than ' + Math.floor(count) + ' creatures share a strength: the screen\'s bar for it ' +
                 'reaches up past its panel, which does not cut its bars.');
    }
    if (s.tick > key.chart_ticks) {
      notes.push('Past tick ' + key.chart_ticks + ' the screen\'s chart line runs on beyond its panel; the ' +
                 'charts here rescale.');
    }
    var list = $('see-now'), text = notes.join('\n');
    if (list.dataset.notes === text) return;
    list.dataset.notes = text;
    list.textContent = '';
    notes.forEach(function(line) {
      var item = document.createElement('li');
      item.textContent = line;
      list.appendChild(item);
    });
  }

  // The key to the spot colours: each with the strengths it stands for.
  function showKey(holder) {
    key.colours.forEach(function(c) {
      var item = document.createElement('li');
      item.dataset.colour = c.colour;
      item.dataset.strengths = JSON.stringify(c.strengths);
      var swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = key.palette[c.colour];
      item.appendChild(swatch);
      item.appendChild(document.createTextNode(' ' + key.names[c.colour] + ': ' + c.strengths.join(', ')));
      holder.appendChild(item);
    });
  }

  // The seven icons as the program paints them, each 12 x 12 pixels at
  // three times their size, with its name.
  function showIcons() {
    var given = call('quorblet_page_icons');
    var holder = $('icons');
    given.icons.forEach(function(icon) {
      var figure = document.createElement('figure');
      var picture = document.createElement('canvas');
      picture.width = 12;
      picture.height = 12;
      picture.setAttribute('role', 'img');
      picture.setAttribute('aria-label', icon.name);
      var context = picture.getContext('2d');
      for (var i = 0; i < 144; i++) {
        context.fillStyle = given.palette[parseInt(icon.pixels[i], 16)];
        context.fillRect(i % 12, Math.floor(i / 12), 1, 1);
      }
      var caption = document.createElement('figcaption');
      caption.textContent = icon.name;
      figure.appendChild(picture);
      figure.appendChild(caption);
      holder.appendChild(figure);
    });
  }

  // The program names the tick shown in the title (page_library.js): the
  // lines that name the run follow once the program's frame is done, from
  // the state without the world's values (flat out, this is every frame).
  var following = false;
  Module.onTitle = function() {
    if (following || !program) return;
    following = true;
    Promise.resolve().then(function() {
      following = false;
      showRun(call('quorblet_page_state', 1));
      showBox();
    });
  };

  // The program calls this once it has started (page_library.js).
  Module.onProgram = function(p) {
    program = p;
    key = call('quorblet_page_strength_key');
    setText($('about-chart-ticks'), String(key.chart_ticks));
    showKey($('strength-key'));
    showIcons();
    buildParameters();
    buildSecondParameters();
    wire();
    refresh();
    setInterval(refresh, 250);
  };
})();
