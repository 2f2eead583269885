#!/usr/bin/python3
"""Puts the page together as one file, quorblet.html, beside the site's
index.html: its scripts written into it and the program's WebAssembly,
gzipped, as base64, which the page unpacks (DecompressionStream) and hands
to the program's script in place of fetching it (and the same for the
reader of world files, which the served page fetches only when a world is
opened), so that the page runs
opened from disk (file://) or sent as an attachment, with nothing else to
fetch.

    single_file.py SITE_DIR
"""
import base64
import gzip
import os
import sys


# A program's instantiation, from the bytes in the page.
UNPACK = """%s = function(imports, done) {
  var packed = Uint8Array.from(atob("%s"), function(c) { return c.charCodeAt(0); });
  var bytes = new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip')));
  bytes.arrayBuffer().then(function(wasm) { return WebAssembly.instantiate(wasm, imports); })
    .then(function(made) { done(made.instance, made.module); })
    .catch(function(e) { console.error('quorblet: cannot start the program: ' + e); });
  return {};
};"""


def inline(script):
    # A script's text ends at the first "</script" in it.
    return '<script>\n' + script.replace('</script', '<\\/script') + '\n</script>'


def main():
    if len(sys.argv) != 2:
        sys.stderr.write('usage: single_file.py SITE_DIR\n')
        return 2
    site = sys.argv[1]

    def read(name, mode='r'):
        with open(os.path.join(site, name), mode) as f:
            return f.read()

    page = read('index.html')
    def packed(name):
        return base64.b64encode(gzip.compress(read(name, 'rb'), 9, mtime=0)).decode('ascii')

    parts = {
        '<script src="page.js"></script>': inline(read('page.js')),
        '<script src="page_experiment.js"></script>': inline(read('page_experiment.js')),
        '<script src="quorblet.js"></script>':
            inline(UNPACK % ('Module.instantiateWasm', packed('quorblet.wasm'))) + '\n' + inline(read('quorblet.js')) +
            '\n' + inline(UNPACK % ('window.quorbletReaderWasm', packed('quorblet-reader.wasm'))) + '\n' +
            inline(read('quorblet-reader.js')),
    }
    for tag, text in parts.items():
        if page.count(tag) != 1:
            sys.stderr.write('single_file.py: index.html has not one %s\n' % tag)
            return 1
        page = page.replace(tag, text)
    out = os.path.join(site, 'quorblet.html')
    with open(out + '.part', 'w') as f:
        f.write(page)
    os.replace(out + '.part', out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
