// The compare mode's second screen, linked into the program's script by
// emscripten (--js-library): the second world's 640 x 480 RGBA picture
// onto its canvas, whole.
mergeInto(LibraryManager.library, {
  quorblet_page_put_second: function(rgba) {
    var canvas = document.getElementById('screen-b');
    if (!canvas) return;
    var context = canvas.getContext('2d', {alpha: false});
    context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4).slice(), 640, 480), 0, 0);
  },
});
