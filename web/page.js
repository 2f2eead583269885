// The page around the canvas: its size and place in the window, and the
// controls beside it, which call the program (page_controls.cpp) once it
// has started. The program names the run in the page's title; the controls
// show its state as the title changes and a few times a second. Nothing
// takes the focus at load: a key on the screen ends the run.
(function() {
  'use strict';
  var $ = function(id) { return document.getElementById(id); };
  var canvas = $('screen'), stage = $('stage'), box = $('screen-box');
  var program = 0;
  var shown = {};        // the state last shown
  var parameters = [];   // the world's parameters, as the program lists them
  var pending = {};      // start values edited, for the next New run
  var seedEdited = false;

  // ---- the canvas's size: the largest at which it and the controls fit ------

  var SIDE = 300;  // the controls' column beside the canvas, at least
  function fit() {
    var width = document.documentElement.clientWidth, height = window.innerHeight;
    var ratio = window.devicePixelRatio || 1;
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
  window.addEventListener('resize', fit);
  fit();

  // ---- calls into the program ---------------------------------------------------

  // Calls the program's function name with the program and args (numbers or
  // strings); returns what it gives back, read as JSON.
  function call(name) {
    var args = [program], strings = [];
    for (var i = 1; i < arguments.length; i++) {
      var a = arguments[i];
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

  function buildParameters() {
    parameters = call('quorblet_page_parameters');
    var holder = $('parameters'), group = null, set = null;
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
      label.htmlFor = 'param-' + p.name;
      label.textContent = p.label;
      label.title = p.meaning;
      var input = document.createElement('input');
      input.type = 'text';
      input.id = 'param-' + p.name;
      input.name = p.name;
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('aria-describedby', 'why-' + p.name);
      var why = document.createElement('span');
      why.className = 'why';
      why.id = 'why-' + p.name;
      why.setAttribute('aria-live', 'polite');
      cell.appendChild(label);
      cell.appendChild(input);
      cell.appendChild(why);
      set.appendChild(cell);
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
      input.addEventListener('input', function() { input.dataset.edited = '1'; });
      input.addEventListener('change', apply);
      input.addEventListener('keydown', function(event) { if (event.key === 'Enter') apply(); });
    });
  }

  function settings() {
    return parameters.map(function(p) { return p.name + '=' + $('param-' + p.name).value.trim(); }).join('\n');
  }

  // ---- the controls ---------------------------------------------------------------

  function newRun() {
    var answer = call('quorblet_page_new_run', $('seed').value.trim(), settings());
    if (answer.kind !== 'quiet') {
      say(answer);
    } else {
      pending = {};
      seedEdited = false;
      parameters.forEach(function(p) { $('why-' + p.name).textContent = ''; });
      say(saying('New run of seed ' + $('seed').value.trim()));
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

  function wire() {
    $('pause').addEventListener('click', function() { act('quorblet_page_pause'); });
    $('step').addEventListener('click', function() { act('quorblet_page_step'); });
    $('pace').addEventListener('input', function() { act('quorblet_page_pace', Number($('pace').value)); });
    // A step on from the pace as it is now (the state shown may be a frame old).
    function paceStep() { return call('quorblet_page_state', 1).step; }
    $('slower').addEventListener('click', function() { act('quorblet_page_pace', Math.max(0, paceStep() - 1)); });
    $('faster').addEventListener('click', function() { act('quorblet_page_pace', Math.min(17, paceStep() + 1)); });
    $('seed').addEventListener('input', function() { seedEdited = true; });
    $('seed').addEventListener('keydown', function(event) { if (event.key === 'Enter') newRun(); });
    $('random-seed').addEventListener('click', function() {
      $('seed').value = String(Math.floor(Math.random() * 65536));
      seedEdited = true;
    });
    $('new-run').addEventListener('click', newRun);
    $('end-new-run').addEventListener('click', newRun);
    $('run-again').addEventListener('click', function() { act('quorblet_page_run_again'); });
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

    var ended = $('ended');
    if (s.state !== 'running') {
      setText($('end-text'), 'The run ended at tick ' + s.end.tick + ': ' + s.end.cause + '.' +
                             (s.died_out !== null ? ' It died out at tick ' + s.died_out + '.' : ''));
      if ($('go-on').hidden !== (s.state !== 'stopped')) $('go-on').hidden = s.state !== 'stopped';
      if (ended.hidden) {
        ended.hidden = false;
        // A key on the screen stopped it: the keyboard's next stop is Go on.
        if (s.state === 'stopped' && document.activeElement === canvas) $('go-on').focus();
      }
    } else if (!ended.hidden) {
      ended.hidden = true;
    }

    // Only what changed is written: a write, even of the same text, has the
    // browser lay the page out again, four times a second on a paused page.
    setText($('pause'), s.paused ? 'Go on' : 'Pause');
    if ($('pace').value !== String(s.step)) $('pace').value = String(s.step);
    setAttribute($('pace'), 'aria-valuetext', s.pace);
    setText($('pace-shown'), s.pace);
    setAttribute($('record'), 'aria-pressed', s.recording ? 'true' : 'false');
    var busy = s.dialog, running = s.state === 'running';
    ['pause', 'step', 'pace', 'slower', 'faster', 'save-screen', 'record', 'save-world', 'new-run',
     'run-again', 'end-new-run'].forEach(function(id) {
      var off = busy || (!running && (id === 'pause' || id === 'step' || id === 'pace' || id === 'slower' ||
                                      id === 'faster'));
      if ($(id).disabled !== off) $(id).disabled = off;
    });

    if ((!seedEdited && document.activeElement !== $('seed')) || s.seed !== shown.seed) {
      if (s.seed !== shown.seed) seedEdited = false;
      if (!seedEdited) $('seed').value = String(s.seed);
    }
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
    });
  };

  // The program calls this once it has started (page_library.js).
  Module.onProgram = function(p) {
    program = p;
    showIcons();
    buildParameters();
    wire();
    refresh();
    setInterval(refresh, 250);
  };
})();
