#!/usr/bin/python3
"""The web page in a real browser: headless Chromium (through chromium-driver
and Selenium) against build-web/site served by python's http.server on
127.0.0.1, both started here and stopped by process id, everything they write
in one temporary folder that goes at the end.

    browser_test.py --site build-web/site --batch build/apps/quorblet-batch

Checks: the canvas at until=T is the batch runner's --screenshot at tick T,
pixel for pixel, for several seeds and worlds of other parameters; the title; the address; a click on a
creature opens the inspector and Escape puts the screen back; the run panel's
Save screen downloads the batch runner's PNG, byte for byte; bad values in
the address are named on the page; a paused page does no work between
frames; the site's size; and no errors on the console.
"""
import argparse
import base64
import csv
import io
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# The 16 colours as the page draws them.
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
           (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
           (255, 85, 255), (255, 255, 85), (255, 255, 255)]
INDEX = {rgb: i for i, rgb in enumerate(PALETTE)}

# The canvas as palette indices (255 for a colour that is none of the 16).
CANVAS_JS = """
const c = document.getElementById('screen');
const d = c.getContext('2d').getImageData(0, 0, 640, 480).data;
const table = new Map(arguments[0].map((rgb, i) => [rgb[0] * 65536 + rgb[1] * 256 + rgb[2], i]));
let s = '';
for (let i = 0; i < d.length; i += 4) {
  const k = table.get(d[i] * 65536 + d[i + 1] * 256 + d[i + 2]);
  s += String.fromCharCode(d[i + 3] === 255 && k !== undefined ? k : 255);
}
return btoa(s);
"""


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


class Harness:
    def __init__(self, site, batch, folder):
        self.site = site
        self.batch = batch
        self.folder = folder
        self.downloads = os.path.join(folder, 'downloads')
        os.makedirs(self.downloads)
        self.server = None
        self.driver = None
        self.port = None
        self.console = []

    # ---- the server and the browser ------------------------------------------------

    def start(self):
        self.server = subprocess.Popen(
            ['/usr/bin/python3', '-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', self.site],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=self.folder)
        line = self.server.stdout.readline()
        m = re.search(r'port (\d+)', line)
        check(m is not None, 'the web server did not say its port: %r' % line)
        self.port = int(m.group(1))

        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--window-size=1000,800', '--user-data-dir=' + os.path.join(self.folder, 'profile')]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
        options.add_experimental_option('prefs', {'download.default_directory': self.downloads,
                                                  'download.prompt_for_download': False})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        service = Service('/usr/bin/chromedriver', log_output=os.path.join(self.folder, 'chromedriver.log'))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': self.downloads})
        self.driver.execute_cdp_cmd('Performance.enable', {})

    def stop(self):
        if self.driver is not None:
            self.driver.quit()
        if self.server is not None:
            os.kill(self.server.pid, signal.SIGTERM)
            self.server.wait(timeout=10)
            self.server.stdout.close()

    # ---- the page ----------------------------------------------------------------

    def open(self, query):
        self.take_console()
        self.driver.get('http://127.0.0.1:%d/index.html%s' % (self.port, query))

    def title(self):
        return self.driver.title

    def wait_title(self, pattern, seconds=120):
        deadline = time.time() + seconds
        while time.time() < deadline:
            t = self.title()
            if re.search(pattern, t):
                return t
            time.sleep(0.05)
        raise Failed('the title never matched %r; it is %r' % (pattern, self.title()))

    def canvas(self):
        return base64.b64decode(self.driver.execute_script(CANVAS_JS, PALETTE))

    def take_console(self):
        if self.driver is not None:
            self.console += self.driver.get_log('browser')

    def task_seconds(self):
        metrics = self.driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
        return {m['name']: m['value'] for m in metrics}['TaskDuration']

    # The page's pointer at a screen pixel: the canvas is scaled by whole steps.
    def at_pixel(self, x, y):
        box = self.driver.execute_script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        step = box[2] / 640.0
        return box[0] + (x + 0.5) * step, box[1] + (y + 0.5) * step

    def click_pixel(self, x, y, right=False):
        px, py = self.at_pixel(x, y)
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(int(px), int(py))
        if right:
            actions.w3c_actions.pointer_action.context_click()
        else:
            actions.w3c_actions.pointer_action.click()
        actions.perform()

    def pointer_away(self):
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(2, 2)  # the page's corner, off the canvas
        actions.perform()

    def key(self, keys):
        ActionChains(self.driver).send_keys(keys).perform()

    # ---- the native programs ---------------------------------------------------------

    def native_screen(self, seed, ticks, extra=()):
        path = os.path.join(self.folder, 'native-%d-%d-%d.png' % (seed, ticks, len(extra)))
        subprocess.run([self.batch, '--seed', str(seed), '--ticks', str(ticks), '--screenshot', path, *extra],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(path, 'rb') as f:
            data = f.read()
        image = Image.open(io.BytesIO(data)).convert('RGB')
        return bytes(INDEX.get(p, 254) for p in image.getdata()), data

    def native_creatures(self, seed, ticks):
        path = os.path.join(self.folder, 'dump-%d-%d.csv' % (seed, ticks))
        subprocess.run([self.batch, '--seed', str(seed), '--ticks', str(ticks), '--dump', path, '--no-draw'],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(path) as f:
            return list(csv.DictReader(f))


def differing(a, b):
    return sum(1 for x, y in zip(a, b) if x != y) + abs(len(a) - len(b))


# ---- the checks --------------------------------------------------------------------

def check_until_matches_batch(h):
    for seed, ticks in [(1, 1), (4242, 1800), (77, 600), (65535, 3000)]:
        h.open('?seed=%d&until=%d' % (seed, ticks))
        t = h.wait_title(r'tick %d paused$' % ticks)
        check(t == 'QUORBLET seed %d tick %d paused' % (seed, ticks), 'title %r' % t)
        native, _ = h.native_screen(seed, ticks)
        shown = h.canvas()
        n = differing(shown, native)
        check(n == 0, 'seed %d at tick %d: %d pixels differ from quorblet-batch --screenshot' % (seed, ticks, n))


def check_custom_world_matches_batch(h):
    for seed, ticks, world in [(4242, 1500, ['mating_exponent=2']),
                               (31, 2500, ['velocity=1.5', 'spin_chance=0.1', 'mating_distance=20']),
                               (8, 1200, ['capacity=1500', 'population=600', 'death_max=0.002@600'])]:
        h.open('?seed=%d&until=%d&%s' % (seed, ticks, '&'.join(world)))
        t = h.wait_title(r'tick %d paused$' % ticks)
        check(t == 'QUORBLET seed %d custom world tick %d paused' % (seed, ticks), 'title %r' % t)
        sets = [a for w in world for a in ('--set', w)]
        native, _ = h.native_screen(seed, ticks, sets)
        n = differing(h.canvas(), native)
        check(n == 0, 'seed %d at tick %d with %s: %d pixels differ from quorblet-batch --screenshot'
              % (seed, ticks, ' '.join(world), n))


def check_inspector(h):
    seed, ticks = 4242, 400
    h.open('?seed=%d&until=%d' % (seed, ticks))
    h.wait_title(r'tick %d paused$' % ticks)
    before = h.canvas()
    creatures = [c for c in h.native_creatures(seed, ticks) if c.get('alive', '1') not in ('0', 'false')]
    check(creatures, 'the dump lists no creature')
    keys = creatures[0].keys()
    xk = next(k for k in keys if k.lower() in ('x', 'xpos', 'x_position'))
    yk = next(k for k in keys if k.lower() in ('y', 'ypos', 'y_position'))
    c = creatures[len(creatures) // 2]
    x, y = int(float(c[xk])), int(float(c[yk]))
    h.click_pixel(x + 6, y + 6)  # the middle of its 12 x 12 icon
    time.sleep(1.0)
    h.pointer_away()
    time.sleep(0.5)
    opened = h.canvas()
    changed = [i for i in range(len(before)) if before[i] != opened[i]]
    check(len(changed) > 2000, 'a click on a creature changed only %d pixels' % len(changed))
    # The inspector stands left of the arena; the run panel would be right of it.
    lefts = sorted(i % 640 for i in changed)
    check(lefts[len(lefts) // 2] < 320, 'what opened is not left of the arena (median column %d)'
          % lefts[len(lefts) // 2])
    h.key(Keys.ESCAPE)
    time.sleep(1.0)
    after = h.canvas()
    n = differing(after, before)
    check(n == 0, 'Escape left %d pixels of the inspector on the screen' % n)
    check(h.title().endswith('tick %d paused' % ticks), 'after the inspector the title is %r' % h.title())


def check_save_screen(h):
    seed, ticks = 9, 700
    h.open('?seed=%d&until=%d' % (seed, ticks))
    h.wait_title(r'tick %d paused$' % ticks)
    h.click_pixel(300, 200, right=True)  # the run panel
    time.sleep(1.0)
    # Save screen: the panel's box starts at (432, 8), the button at (6, 246) in it, 100 x 20.
    h.click_pixel(432 + 6 + 50, 8 + 246 + 10)
    name = 'quorblet-%d-%d.png' % (seed, ticks)
    path = os.path.join(h.downloads, name)
    deadline = time.time() + 20
    while not os.path.exists(path) and time.time() < deadline:
        time.sleep(0.1)
    check(os.path.exists(path), 'no download %s (downloads: %s)' % (name, os.listdir(h.downloads)))
    time.sleep(0.5)
    with open(path, 'rb') as f:
        saved = f.read()
    _, native = h.native_screen(seed, ticks)
    check(saved == native, 'the saved screen (%d bytes) is not the batch runner\'s PNG (%d bytes)'
          % (len(saved), len(native)))
    h.key(Keys.ESCAPE)


def check_address(h):
    h.open('?pace=paused')
    t = h.wait_title(r'tick 0 paused$', 30)
    seed = re.search(r'seed (\d+)', t).group(1)
    check(re.search(r'[?&]seed=%s(&|$)' % seed, h.driver.current_url),
          'the address %r does not name the seed %s' % (h.driver.current_url, seed))
    h.open('?seed=12x&pace=fast&until=-3&mating_exponant=2')
    t = h.wait_title(r'seed \d+ tick \d+ 60 ticks/s$', 30)
    notice = h.driver.find_element('id', 'notice').text
    for word in ["seed must be a whole number from 0 to 65535, not '12x'", "pace must be paused, max",
                 "not 'fast'", "until must be a whole number", "not '-3'", "mating_exponant", "(ignored)"]:
        check(word in notice, 'the notice %r does not say %r' % (notice, word))
    check(re.search(r'\?seed=\d+$', h.driver.current_url), 'bad values stayed in %r' % h.driver.current_url)


def check_paused_page_rests(h):
    h.open('?seed=5&pace=paused')
    h.wait_title(r'tick 0 paused$', 30)
    time.sleep(1.0)
    start, t0 = h.task_seconds(), time.time()
    time.sleep(3.0)
    busy = (h.task_seconds() - start) / (time.time() - t0)
    check(busy < 0.05, 'a paused page kept the browser busy %.0f%% of the time' % (100 * busy))


def check_site_size(h):
    total = sum(os.path.getsize(os.path.join(h.site, f)) for f in os.listdir(h.site))
    check(total <= 2 * 1024 * 1024, 'the site is %d bytes, over 2 MB' % total)
    for f in ['index.html', 'quorblet.js', 'quorblet.wasm']:
        check(os.path.exists(os.path.join(h.site, f)), 'the site has no ' + f)
    with open(os.path.join(h.site, 'index.html')) as f:
        page = f.read()
    check('<canvas id="screen" width="640" height="480"' in page, 'index.html has no 640 x 480 canvas')
    check(not re.search(r'(src|href)="(https?:)?//', page), 'index.html loads something from elsewhere')


def check_console(h):
    h.take_console()
    errors = [e for e in h.console if e.get('level') == 'SEVERE']
    check(not errors, 'console errors: %s' % errors)


CHECKS = [check_site_size, check_until_matches_batch, check_custom_world_matches_batch, check_inspector, check_save_screen, check_address,
          check_paused_page_rests, check_console]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', required=True)
    parser.add_argument('--batch', required=True)
    args = parser.parse_args()
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix='quorblet-web-') as folder:
        h = Harness(os.path.abspath(args.site), os.path.abspath(args.batch), folder)
        try:
            h.start()
            for c in CHECKS:
                try:
                    c(h)
                    passed += 1
                    print('ok', c.__name__)
                except Failed as e:
                    failed += 1
                    print('FAILED', c.__name__ + ':', e)
                except Exception:
                    failed += 1
                    print('FAILED', c.__name__ + ':')
                    traceback.print_exc(file=sys.stdout)
                sys.stdout.flush()
        finally:
            h.stop()
            for e in h.console:
                print('console:', e.get('level'), e.get('message'))
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
