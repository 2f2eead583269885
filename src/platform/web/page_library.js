// The page's side of the web backend, linked into the program's script by
// emscripten (--js-library): drawing into the canvas, the title, the
// downloads of the files the program writes, and the wait for the browser's
// next frame, which suspends the program's stack (Asyncify) and resumes it
// in the next animation frame.
mergeInto(LibraryManager.library, {
  // The rectangle (x, y, w, h) of the 640 x 480 RGBA picture at rgba (rows
  // of 640 pixels) onto the canvas: one putImageData of that rectangle. The
  // picture's view of the program's memory is kept while it stands (a
  // memory that grows is a new buffer).
  $quorbletPut: {},
  quorblet_page_put__deps: ['$quorbletPut'],
  quorblet_page_put: function(rgba, x, y, w, h) {
    var put = quorbletPut;
    if (!put.context) {
      var canvas = document.getElementById('screen');
      if (!canvas) return;
      put.context = canvas.getContext('2d', {alpha: false});
    }
    if (!put.picture || put.picture.data.buffer !== HEAPU8.buffer || put.at !== rgba) {
      put.picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
      put.at = rgba;
    }
    put.context.putImageData(put.picture, 0, 0, x, y, w, h);
  },

  // The page's title; the page's script is told (its lines follow it).
  quorblet_page_title: function(title) {
    document.title = UTF8ToString(title);
    if (Module['onTitle']) Module['onTitle']();
  },

  // Offers the file at path for download under its own name, then removes
  // it from the program's memory.
  quorblet_page_download: function(path, name) {
    var bytes = FS.readFile(UTF8ToString(path));
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },

  // 1 when the folder at path holds nothing (or is not there), else 0.
  quorblet_page_folder_empty: function(path) {
    try {
      return FS.readdir(UTF8ToString(path)).length <= 2 ? 1 : 0;  // '.' and '..'
    } catch (e) {
      return 1;
    }
  },

  // The query of the page's address ("?seed=4242&pace=5"), in memory the
  // caller frees.
  quorblet_page_address__deps: ['malloc'],
  quorblet_page_address: function() {
    var query = window.location.search || '';
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
  },

  // The address names the run shown, so that a link to it shares the run.
  quorblet_page_set_address: function(query) {
    var url = window.location.pathname + '?' + UTF8ToString(query) + window.location.hash;
    window.history.replaceState(null, '', url);
  },

  // The line above the canvas that names what was wrong with the address;
  // hidden when empty.
  quorblet_page_notice: function(text) {
    var line = document.getElementById('notice');
    if (!line) return;
    line.textContent = UTF8ToString(text);
    line.hidden = line.textContent === '';
  },

  // The page's events into the program: the pointer over the canvas as
  // screen pixels (640 x 480, whatever the canvas's size on the page), its
  // buttons, the wheel, and the keys.
  quorblet_page_listen__deps: ['malloc', 'free'],
  quorblet_page_listen: function(program) {
    var canvas = document.getElementById('screen');
    // The controls around the canvas (page.js) call the program through it.
    Module['quorbletProgram'] = program;
    if (Module['onProgram']) Module['onProgram'](program);
    function at(event) {
      var box = canvas.getBoundingClientRect();
      var x = Math.floor((event.clientX - box.left) * 640 / box.width);
      var y = Math.floor((event.clientY - box.top) * 480 / box.height);
      return {x: x, y: y, over: x >= 0 && x < 640 && y >= 0 && y < 480};
    }
    // The page's button numbers (0 left, 1 middle, 2 right) as the mouse's bits.
    var bits = [1, 4, 2];
    var held = 0;  // the buttons pressed on the canvas and not yet released
    window.addEventListener('mousemove', function(event) {
      var p = at(event);
      _quorblet_web_move(program, p.x, p.y, p.over ? 1 : 0);
    });
    canvas.addEventListener('mouseleave', function(event) {
      var p = at(event);
      _quorblet_web_move(program, p.x, p.y, 0);
    });
    canvas.addEventListener('mousedown', function(event) {
      var bit = bits[event.button];
      if (!bit) return;
      event.preventDefault();
      canvas.focus();
      held |= bit;
      var p = at(event);
      _quorblet_web_button(program, bit, 1, p.x, p.y);
    });
    // A release is the program's when its press was (a click on the page's
    // own controls is not).
    window.addEventListener('mouseup', function(event) {
      var bit = bits[event.button];
      if (!bit || !(held & bit)) return;
      held &= ~bit;
      var p = at(event);
      _quorblet_web_button(program, bit, 0, p.x, p.y);
    });
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    // Touch: a tap is a click of the left button, a press held for half a
    // second one of the right (the run panel). A finger that moves away
    // from where it touched is a scroll of the page, no click.
    var touch = null;
    function touchAt(t) { return at({clientX: t.clientX, clientY: t.clientY}); }
    function click(bit, p) {
      _quorblet_web_button(program, bit, 1, p.x, p.y);
      _quorblet_web_button(program, bit, 0, p.x, p.y);
      _quorblet_web_move(program, p.x, p.y, 0);  // a finger leaves no cursor behind
    }
    canvas.addEventListener('touchstart', function(event) {
      if (event.touches.length !== 1) { touch = null; return; }
      event.preventDefault();  // no mouse events made up from the touch
      canvas.focus();
      var t = event.touches[0];
      var p = touchAt(t);
      touch = {x: t.clientX, y: t.clientY, p: p, long: false};
      touch.timer = setTimeout(function() {
        if (!touch) return;
        touch.long = true;
        click(2, touch.p);
      }, 500);
    }, {passive: false});
    canvas.addEventListener('touchmove', function(event) {
      if (!touch) return;
      var t = event.touches[0];
      if (Math.abs(t.clientX - touch.x) > 10 || Math.abs(t.clientY - touch.y) > 10) {
        clearTimeout(touch.timer);
        touch = null;
      }
    }, {passive: true});
    canvas.addEventListener('touchend', function(event) {
      if (!touch) return;
      event.preventDefault();
      clearTimeout(touch.timer);
      if (!touch.long) click(1, touch.p);
      touch = null;
    }, {passive: false});
    canvas.addEventListener('touchcancel', function() {
      if (touch) clearTimeout(touch.timer);
      touch = null;
    });
    // A wheel's notch is one step of the pace; a touchpad's stream of small
    // movements is counted out in notches of 100 pixels.
    var wheelLeft = 0, wheelLast = 0;
    canvas.addEventListener('wheel', function(event) {
      event.preventDefault();
      var dy = event.deltaY * (event.deltaMode === 1 ? 33 : event.deltaMode === 2 ? 600 : 1);
      if (dy === 0) return;
      var now = performance.now();
      var fresh = now - wheelLast > 250;
      wheelLast = now;
      if (fresh) wheelLeft = 0;
      wheelLeft += dy;
      var notches = Math.trunc(wheelLeft / 100);
      if (notches === 0 && fresh) notches = Math.sign(wheelLeft);
      if (notches === 0) return;
      wheelLeft = fresh && Math.abs(wheelLeft) < 100 ? 0 : wheelLeft - notches * 100;
      _quorblet_web_wheel(program, -notches);  // up, away from the reader: faster
    }, {passive: false});
    window.addEventListener('keydown', function(event) {
      // Keys pressed on the screen (the canvas has the focus) are the
      // program's, but for Tab outside a dialog; elsewhere they are the
      // page's (Tab reaches its controls).
      if (event.target !== canvas) return;
      // With Ctrl or the system key a key is the browser's shortcut (Ctrl
      // with a letter is the program's control character as well).
      var control = event.ctrlKey && !event.altKey && /^[a-zA-Z]$/.test(event.key);
      if ((event.ctrlKey || event.metaKey) && !control) return;
      var size = lengthBytesUTF8(event.key) + 1;
      var name = _malloc(size);
      stringToUTF8(event.key, name, size);
      // Tab outside a dialog is left to the page: it moves the focus on.
      var taken = _quorblet_web_key(program, name, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0,
                                    event.altKey ? 1 : 0, event.metaKey ? 1 : 0);
      _free(name);
      // A key the program took does not also move or scroll the page.
      if (taken && /^(Tab|Backspace| |Arrow.*|Page.*|Home|End)$/.test(event.key)) event.preventDefault();
    });
  },

  quorblet_page_next_frame__deps: ['$Asyncify'],
  quorblet_page_next_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      requestAnimationFrame(function() { wakeUp(); });
    });
  },
});
