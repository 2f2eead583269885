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
frames; the site's size. Around the canvas: at 1920 x 1080, 1280 x 720 and a
phone's 390 x 844 with touch, the canvas's size and place, crisp pixels, a
click or tap and a right click or long press; every control (step, pace,
pause, Random seed and New run, the three saves, a rule changed beside the
canvas against the batch runner's change at that tick, Copy link opened
afresh); a key's end with Go on and Run again, a full table's end, died out;
a New run's seed from the World dialog and its OK naming a custom world;
quorblet.html from file:// against the served page; accessible names and
4.5:1 contrast. The keyboard: nothing focused at load, Tab and Shift-Tab
round the page never ending the run. The page's words: tick 0's empty arena,
the saves' browser downloads, refusals as errors, the died-out line in a live
region, the status line at the title's tick and Copy link's tick its link's.
At several sizes the pace on one line and one scroll bar; a change said once
on the console. Reading the screen: the key's spot colours those of the screen,
the charts' last samples the batch runner's (and afresh after Run again), the
end box's next steps, New run's and Run again's seeds on their buttons, the
parameters in plain words, and the notes on what looks like a fault; Open world
replaying a saved world and a --print-world file, served and from disk. Compare
mode: each screen the batch runner's for its world at three sizes, side by side
or one above the other, the chart of both means, its link, a step moving both.
The second world's fields: a rule at its next tick against the batch runner's
change, a start value for New run, kept by Run again and the link. The
experiment in Web Workers: its CSV the batch runner's byte for byte, and its
report the batch runner's --band ci --report FILE.svg byte for byte, for
Vary's worlds, compare mode's two, a world file beside the world on the
screen and one world alone. The lessons' addresses and their experiments;
and no errors on the console.
"""
import argparse
import base64
import csv
import io
import json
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
        self.opened_at = 0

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
        self.opened_at = len(self.console)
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

    # The screen once it has changed from BEFORE and then held still for a
    # quarter of a second: what the last click or keys opened has been drawn
    # (a fixed pause is too short on a busy machine).
    def changed_canvas(self, before, seconds=10):
        deadline = time.time() + seconds
        last = None
        while time.time() < deadline:
            now = self.canvas()
            if now != before and now == last:
                return now
            last = now
            time.sleep(0.25)
        raise Failed('the screen did not change within %d s' % seconds)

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
        right, bottom, width = self.driver.execute_script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.right, r.bottom, document.documentElement.clientWidth];")
        # Beside the canvas, or below it when it takes the page's width.
        x, y = (int(right) + 5, 5) if right + 10 < width else (5, int(bottom) + 5)
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(x, y)
        actions.perform()

    def key(self, keys):
        ActionChains(self.driver).send_keys(*(keys if isinstance(keys, list) else [keys])).perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    # Returns once the browser has shown n more frames: a key or a click has been acted on by then.
    def frames(self, n=3):
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; let left = %d;"
            "(function next() { if (left-- === 0) done(); else requestAnimationFrame(next); })();" % n)

    def focused(self):
        return self.driver.execute_script(
            "const e = document.activeElement; return !e || e === document.body ? '' : e.id || e.tagName;")

    # The console's lines since the page was opened that contain words.
    def console_lines(self, words):
        self.take_console()
        return [e['message'] for e in self.console[self.opened_at:] if words in e.get('message', '')]

    def wait_text(self, element, words, seconds=10):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if words in self.text_of(element):
                return
            time.sleep(0.05)
        raise Failed('the page\'s %s never said %r; it says %r' % (element, words, self.text_of(element)))

    # ---- the page's own controls, the window's size, touch -----------------------

    def press(self, control, seconds=10):
        # The page shows a control's state a few times a second: it may come a moment late.
        e = self.driver.find_element('id', control)
        deadline = time.time() + seconds
        while not (e.is_displayed() and e.is_enabled()) and time.time() < deadline:
            time.sleep(0.05)
        e.click()

    def text_of(self, element):
        return self.driver.find_element('id', element).text

    def fill(self, field, text):
        e = self.driver.find_element('id', field)
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys(text, Keys.ENTER)

    def step_to(self, tick):
        while True:
            now = int(re.search(r'tick (\d+)', self.title()).group(1))
            if now >= tick:
                check(now == tick, 'stepped past tick %d to %d' % (tick, now))
                return
            self.press('step')
            self.wait_title(r'tick %d paused' % (now + 1), 20)

    def viewport(self, width, height, touch=False):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': touch})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': touch, 'maxTouchPoints': 1})
        # A phone's scrollbar, drawn over the page for a moment after each scroll, is not the page's.
        self.driver.execute_cdp_cmd('Emulation.setScrollbarsHidden', {'hidden': touch})

    def viewport_back(self):
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
        self.driver.execute_cdp_cmd('Emulation.setScrollbarsHidden', {'hidden': False})

    # A finger on the screen pixel (x, y), held for the seconds given.
    def touch_pixel(self, x, y, hold):
        px, py = self.at_pixel(x, y)
        point = [{'x': px, 'y': py}]
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
        time.sleep(hold)
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def downloaded(self, name, seconds=20):
        path = os.path.join(self.downloads, name)
        deadline = time.time() + seconds
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.1)
        check(os.path.exists(path), 'no download %s (downloads: %s)' % (name, os.listdir(self.downloads)))
        time.sleep(0.3)
        with open(path, 'rb') as f:
            return f.read()

    # ---- the native programs ---------------------------------------------------------

    def native_screen(self, seed, ticks, extra=()):
        path = os.path.join(self.folder, 'native-%d-%d-%d.png' % (seed, ticks, len(extra)))
        subprocess.run([self.batch, '--seed', str(seed), '--ticks', str(ticks), '--screenshot', path, *extra],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(path, 'rb') as f:
            data = f.read()
        image = Image.open(io.BytesIO(data)).convert('RGB')
        return bytes(INDEX.get(p, 254) for p in image.getdata()), data

    def native_creatures(self, seed, ticks, extra=()):
        path = os.path.join(self.folder, 'dump-%d-%d-%d.csv' % (seed, ticks, len(extra)))
        subprocess.run([self.batch, '--seed', str(seed), '--ticks', str(ticks), '--dump', path, '--no-draw', *extra],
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
    inspect_creature(h, seed, ticks)
    # Paused by its control while flat out, the page stops after a frame of several ticks: a click
    # finds the creature drawn in the last of them.
    # Births into a full table are lost, so the run is still going whenever the pause lands.
    seed, world = 5, ['capacity=20000', 'population=5000', 'when_full=lose']
    h.open('?seed=%d&pace=max&%s' % (seed, '&'.join(world)))
    h.wait_title(r'tick [1-9]\d{2,} flat out$', 60)
    h.press('pause')
    t = h.wait_title(r'tick \d+ paused$', 10)
    inspect_creature(h, seed, int(re.search(r'tick (\d+) paused$', t).group(1)),
                     [a for w in world for a in ('--set', w)])


# A click in the middle of a living creature's icon at the tick shown opens the inspector, left of
# the arena, and Escape puts the screen back.
def inspect_creature(h, seed, ticks, extra=()):
    before = h.canvas()
    creatures = [c for c in h.native_creatures(seed, ticks, extra) if c.get('alive', '1') not in ('0', 'false')]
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


# ---- the page around the canvas ---------------------------------------------------------

# The canvas as the browser shows it, as palette indices a device pixel (255
# for a colour that is none of the 16: a smoothed edge).
SHOWN_JS = """
const r = document.getElementById('screen').getBoundingClientRect();
return [r.left, r.top, r.width, r.height, document.documentElement.clientWidth, window.innerHeight,
        document.documentElement.scrollWidth, getComputedStyle(document.getElementById('screen')).imageRendering];
"""


def shown_blocks(h, box):
    """The canvas's part of a screenshot of the page: whether each of its
    pixels is one of the 16 colours, and the share that is the colour of the
    screen pixel under it."""
    shot = Image.open(io.BytesIO(base64.b64decode(
        h.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})['data']))).convert('RGB')
    left, top, width, height = [int(round(v)) for v in box[:4]]
    screen = h.canvas()
    off = same = 0
    for y in range(top, top + height, 3):
        for x in range(left, left + width, 3):
            rgb = shot.getpixel((x, y))
            k = INDEX.get(rgb)
            if k is None:
                off += 1
                continue
            sx = min(639, int((x - box[0] + 0.5) * 640 / box[2]))
            sy = min(479, int((y - box[1] + 0.5) * 480 / box[3]))
            same += screen[sy * 640 + sx] == k
    total = len(range(top, top + height, 3)) * len(range(left, left + width, 3))
    return off, same / total


def check_fits_each_screen(h):
    # (width, height, touch): the canvas's size in CSS pixels.
    for width, height, touch, fits in [
            (1920, 1080, False, lambda w, h: w >= 1.8 * 640 and h <= 1080),
            (1280, 720, False, lambda w, h: abs(h - 720) <= 1),
            (390, 844, True, lambda w, h: 386 <= w <= 390)]:
        h.viewport(width, height, touch)
        try:
            h.open('?seed=4242&until=400')
            h.wait_title(r'tick 400 paused$')
            left, top, w, hh, client, inner, scroll, rendering = h.driver.execute_script(SHOWN_JS)
            where = '%dx%d: the canvas is %.1f x %.1f at (%.1f, %.1f)' % (width, height, w, hh, left, top)
            check(fits(w, hh), where)
            check(abs(w * 3 - hh * 4) < 1, where + ', not 4:3')
            check(left >= 0 and top >= 0 and left + w <= client + 0.5 and top + hh <= inner + 0.5,
                  where + ', not all of it in the %d x %d window' % (client, inner))
            check(scroll <= client, '%dx%d: the page scrolls sideways (%d of %d)' % (width, height, scroll, client))
            check(rendering in ('pixelated', 'crisp-edges'), '%dx%d: the canvas is drawn %r' % (width, height, rendering))
            if touch:
                check(abs(left - (client - left - w)) <= 1, where + ', not centred')
            off, same = shown_blocks(h, (left, top, w, hh))
            check(off == 0, '%dx%d: %d device pixels of the canvas are no colour of the 16 (smoothed)'
                  % (width, height, off))
            check(same > 0.99, '%dx%d: only %.3f of the device pixels show the screen pixel under them'
                  % (width, height, same))
            # A click (a tap on the phone) lands on the screen pixel under it: the inspector of the
            # creature there; a right click (a long press) the run panel, right of the arena.
            before = h.canvas()
            creatures = h.native_creatures(4242, 400)
            c = creatures[len(creatures) // 3]
            x, y = int(float(c['x'])) + 6, int(float(c['y'])) + 6
            for right in [False, True]:
                if touch:
                    h.touch_pixel(x, y, 0.8 if right else 0.05)
                else:
                    h.click_pixel(x, y, right=right)
                time.sleep(1.0)
                if not touch:
                    h.pointer_away()
                    time.sleep(0.3)
                opened = h.canvas()
                changed = sorted(i % 640 for i in range(len(before)) if before[i] != opened[i])
                what = 'the run panel' if right else 'the inspector'
                check(len(changed) > 2000, '%dx%d: %s did not open (%d pixels changed)'
                      % (width, height, what, len(changed)))
                median = changed[len(changed) // 2]
                check(median > 432 if right else median < 320,
                      '%dx%d: what opened is not %s (median column %d)' % (width, height, what, median))
                h.key(Keys.ESCAPE)
                time.sleep(0.8)
                check(differing(h.canvas(), before) == 0, '%dx%d: Escape did not close %s' % (width, height, what))
        finally:
            h.viewport_back()


def check_controls(h):
    seed = 21
    h.open('?seed=%d&pace=paused' % seed)
    h.wait_title(r'seed %d tick 0 paused$' % seed, 30)
    # Step: one tick each, the batch runner's screens.
    h.step_to(3)
    check(differing(h.canvas(), h.native_screen(seed, 3)[0]) == 0, 'after three steps the screen is not tick 3')
    # The pace: the wheel's ladder, shown beside it and in the title.
    h.press('faster')
    h.wait_title(r'1 tick/s$', 10)
    h.wait_text('pace-shown', '1 tick/s')
    h.driver.find_element('id', 'pace').send_keys(Keys.RIGHT)
    h.wait_title(r'2 ticks/s$', 10)
    check(h.text_of('pause') == 'Pause', 'a running page offers %r' % h.text_of('pause'))
    h.press('pause')
    h.wait_title(r'paused$', 10)
    h.wait_text('pause', 'Go on')
    h.press('pause')
    h.wait_title(r'2 ticks/s$', 10)
    # Random seed fills the field with a seed; New run starts it.
    h.press('pause')
    h.press('random-seed')
    drawn = h.driver.find_element('id', 'seed').get_attribute('value')
    check(re.fullmatch(r'\d+', drawn) and int(drawn) <= 65535, 'Random seed gave %r' % drawn)
    h.press('new-run')
    h.wait_title(r'seed %s tick 0 paused$' % drawn, 10)
    # New run with a seed: tick 0 of that seed, at the pace it had.
    h.fill('seed', '777')
    h.press('new-run')
    h.wait_title(r'seed 777 tick 0 paused$', 10)
    check('seed=777' in h.driver.current_url, 'after New run the address is %r' % h.driver.current_url)
    h.step_to(2)
    _, native = h.native_screen(777, 2)
    # Each save downloads its file: the screen as the batch runner's PNG, the world, a recording.
    h.press('save-screen')
    check(h.downloaded('quorblet-777-2.png') == native, 'Save screen is not the batch runner\'s PNG')
    h.press('save-world')
    world = h.downloaded('quorblet-777-2.toml').decode()
    check('777' in world, 'the saved world does not name its seed: %r' % world[:200])
    h.press('record')
    h.step_to(4)
    h.press('record')
    check(h.downloaded('quorblet-777-2.gif')[:6] == b'GIF89a', 'Record did not download a GIF')
    # A rule changed beside the canvas changes the world at the next tick, as the batch runner's
    # change at that tick; a start value waits for New run.
    h.fill('param-velocity', '2.5')
    h.wait_title(r'seed 777 custom world tick 4 paused$', 10)
    h.fill('param-mating_exponent', '3')
    h.fill('param-population', '300')
    said = h.text_of('why-population')
    check('takes effect with New run' in said, 'a start value says %r' % said)
    h.fill('param-death_max', '7')
    check('death_max takes a number from 0 to 1' in h.text_of('why-death_max'),
          'a value out of range says %r' % h.text_of('why-death_max'))
    changes = h.text_of('changes')
    for line in ['tick 5: velocity=2.5', 'tick 5: mating_exponent=3']:
        check(line in changes, 'the changes listed (%r) lack %r' % (changes, line))
    h.step_to(40)
    sets = ['--set', 'velocity=2.5@5', '--set', 'mating_exponent=3@5']
    check(differing(h.canvas(), h.native_screen(777, 40, sets)[0]) == 0,
          'the changes beside the canvas are not the batch runner\'s at tick 5')
    check('changed at tick 5: velocity=2.5' in h.text_of('changes'), 'the changes listed: %r' % h.text_of('changes'))
    # Copy link: the address that replays the run as watched, to this tick.
    h.press('copy-link')
    link = h.driver.find_element('id', 'link').get_attribute('value')
    for part in ['seed=777', 'velocity=2.5@5', 'mating_exponent=3@5', 'until=40']:
        check(part in link, 'the link %r lacks %s' % (link, part))
    h.driver.get('about:blank')
    h.driver.get(link)
    h.wait_title(r'seed 777 custom world tick 40 paused$')
    check(differing(h.canvas(), h.native_screen(777, 40, sets)[0]) == 0, 'the link does not show the run at tick 40')


def check_key_and_go_on(h):
    seed = 4242
    h.open('?seed=%d&until=500' % seed)
    h.wait_title(r'tick 500 paused$')
    h.driver.find_element('id', 'screen').send_keys('x')
    h.wait_title(r'seed %d tick 500 ended: key 500$' % seed, 10)
    h.wait_text('ended', 'The run ended at tick 500: a key stopped it')
    check(h.driver.switch_to.active_element.get_attribute('id') == 'go-on', 'Go on does not have the focus')
    h.press('go-on')
    h.wait_title(r'tick 500 paused$', 10)
    h.step_to(520)
    check(differing(h.canvas(), h.native_screen(seed, 520)[0]) == 0, 'Go on did not carry the run on exactly')
    h.driver.find_element('id', 'screen').send_keys('x')
    h.wait_title(r'ended: key 520$', 10)
    h.press('run-again')
    h.wait_title(r'seed %d tick 0 paused$' % seed, 10)
    h.step_to(2)
    check(differing(h.canvas(), h.native_screen(seed, 2)[0]) == 0, 'Run again is not the run from tick 0')


def check_full_table_end(h):
    h.open('?seed=1&until=100000&capacity=250')
    t = h.wait_title(r'ended: full \d+$')
    tick = re.search(r'full (\d+)$', t).group(1)
    h.wait_text('ended', 'The run ended at tick %s: the population table was full' % tick)
    check(not h.driver.find_element('id', 'go-on').is_displayed(), 'a full table offers Go on')
    h.press('run-again')
    h.wait_title(r'seed 1 custom world tick \d+ ', 10)


def check_died_out(h):
    # Every creature born at tick 0 with a death age of 50 and no births or deaths by chance:
    # the last dies at tick 50.
    world = 'dead=50&seed_ages=1&mature=32767&old=32767&death_max=0'
    for until, says in [(49, None), (60, 50)]:
        h.open('?seed=5&until=%d&%s' % (until, world))
        t = h.wait_title(r'tick %d paused' % until)
        if says is None:
            check('died out' not in t, 'the title %r says died out early' % t)
        else:
            check(t.endswith('custom world died out at tick %d tick %d paused' % (says, until)), 'the title is %r' % t)
            h.wait_text('died-out', 'Died out at tick %d' % says)
        # Said in a live region, as the end is, and only once it has died out.
        line = h.driver.find_element('id', 'died-out')
        check(line.get_attribute('role') in ('status', 'alert') or line.get_attribute('aria-live') in ('polite', 'assertive'),
              'the died-out line is in no live region')
        check(line.is_displayed() == (says is not None), 'the died-out line shown %s at tick %d' % (line.is_displayed(), until))


def check_world_dialog_new_seed(h):
    h.open('?seed=10&pace=paused')
    h.wait_title(r'seed 10 tick 0 paused$', 30)
    screen = h.canvas()
    h.click_pixel(300, 200, right=True)  # the run panel
    screen = h.changed_canvas(screen)
    # The panel's World... (11 Tabs on), the dialog's seed (its first field), its New run (22 Tabs on).
    h.key([Keys.TAB] * 11 + [Keys.SPACE])
    h.changed_canvas(screen)
    h.key(['4321'] + [Keys.TAB] * 22 + [Keys.SPACE])
    h.wait_title(r'seed 4321 tick 0 paused$', 10)
    check('seed=4321' in h.driver.current_url, 'the address %r does not name the new seed' % h.driver.current_url)
    h.step_to(1)
    h.press('save-screen')
    check(h.downloaded('quorblet-4321-1.png') == h.native_screen(4321, 1)[1],
          "the new run's saved screen is not seed 4321's at tick 1")
    # The dialog's OK with a rule changed: the title names a custom world at once.
    screen = h.canvas()
    h.click_pixel(300, 200, right=True)
    screen = h.changed_canvas(screen)
    h.key([Keys.TAB] * 11 + [Keys.SPACE])
    h.changed_canvas(screen)
    h.key([Keys.TAB] * 11 + ['0.2', Keys.ENTER])  # spin_chance, the eleventh field after the seed's
    time.sleep(0.5)
    h.key(Keys.ESCAPE)  # the run panel again
    h.wait_title(r'seed 4321 custom world tick 1 paused$', 10)
    h.wait_text('changes', 'tick 2: spin_chance=0.2')


def check_single_file(h):
    single = os.path.join(h.site, 'quorblet.html')
    served = sum(os.path.getsize(os.path.join(h.site, f)) for f in ['index.html', 'page.js', 'quorblet.js',
                                                                       'quorblet.wasm'])
    for name, size in [('the served page', served), ('quorblet.html', os.path.getsize(single))]:
        check(size < 1000 * 1000, '%s is %d bytes, not under 1 MB' % (name, size))
    with open(single) as f:
        page = f.read()
    check(not re.search(r'(src|href)="(?!data:|#)', page), 'quorblet.html loads another file')
    query = '?seed=31&until=900&velocity=1.5'
    h.open(query)
    h.wait_title(r'tick 900 paused$')
    served_screen = h.canvas()
    h.take_console()
    h.driver.get('file://' + single + query)
    t = h.wait_title(r'tick 900 paused$')
    check(t == 'QUORBLET seed 31 custom world tick 900 paused', 'quorblet.html from disk: title %r' % t)
    check(differing(h.canvas(), served_screen) == 0, 'quorblet.html from disk differs from the served page')
    check(h.driver.find_elements('id', 'param-velocity'), 'quorblet.html has no parameters beside the canvas')


# Every control's accessible name, and the contrast of every text on the page with what is behind it.
CONTRAST_JS = """
function lum(c) {
  const v = c.match(/[\\d.]+/g).slice(0, 3).map(Number).map(x => x / 255)
              .map(x => x <= 0.03928 ? x / 12.92 : Math.pow((x + 0.055) / 1.055, 2.4));
  return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
}
function behind(e) {
  for (; e; e = e.parentElement) {
    const b = getComputedStyle(e).backgroundColor;
    if (b && !/rgba\\(.*, 0\\)$/.test(b) && b !== 'transparent') return b;
  }
  return 'rgb(255, 255, 255)';
}
const low = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let n = walker.nextNode(); n; n = walker.nextNode()) {
  const e = n.parentElement;
  if (!n.textContent.trim() || !e.getClientRects().length || e.closest('[hidden]') || e.tagName === 'SCRIPT') continue;
  const a = lum(getComputedStyle(e).color), b = lum(behind(e));
  const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  if (ratio < 4.5) low.push(n.textContent.trim().slice(0, 30) + ': ' + ratio.toFixed(2));
}
return low;
"""


def check_names_and_contrast(h):
    h.open('?seed=3&until=10')
    h.wait_title(r'tick 10 paused$')
    tree = h.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
    controls = [n for n in tree if n.get('role', {}).get('value') in ('button', 'textbox', 'slider', 'canvas', 'img', 'spinbutton')
                and not n.get('ignored')]
    nameless = [n.get('role', {}).get('value') for n in controls if not n.get('name', {}).get('value', '').strip()]
    check(len(controls) > 25, 'only %d controls on the page' % len(controls))
    icons = h.driver.execute_script("return [...document.querySelectorAll('#icons canvas')].map(c => c.getAttribute('aria-label'))")
    check(len(icons) == 7 and 'pregnant female' in icons, 'the icons explained: %s' % icons)
    check(not nameless, 'controls without an accessible name: %s' % nameless)
    low = h.driver.execute_script(CONTRAST_JS)
    check(not low, 'text below 4.5:1 contrast: %s' % low)


# ---- the keyboard, the page's words and its layout ---------------------------------------------

def check_focus_and_tab(h):
    h.open('?seed=4242&until=300')
    h.wait_title(r'tick 300 paused$')
    check(h.focused() == '', 'at load %r has the focus' % h.focused())
    stops = h.driver.execute_script(
        "return [...document.querySelectorAll('a[href], button, input, [tabindex]')].filter(e => e.offsetParent).length")
    # Round the whole page each way: the screen is one stop among the others, and no Tab ends the run.
    for name, press in [('Tab', lambda: h.key(Keys.TAB)), ('Shift-Tab', h.shift_tab)]:
        seen = []
        for _ in range(stops + 2):
            press()
            seen.append(h.focused())
        h.frames()
        check('screen' in seen, '%s never reached the screen: %s' % (name, seen))
        check(h.title().endswith('tick 300 paused'), '%s on the page ended the run: %r' % (name, h.title()))
        check(not h.driver.find_element('id', 'ended').is_displayed(), '%s on the page shows the end' % name)
    # The page says which keys end the run; and one of them does.
    words = h.text_of('keys')
    check('Tab' in words and 'ends the run' in words, 'the page says of the keys: %r' % words)
    h.driver.find_element('id', 'screen').send_keys(Keys.SPACE)
    h.wait_title(r'ended: key 300$', 10)


def check_tick_zero_said(h):
    # At tick 0 the arena is empty (a creature is drawn in its first turn) though the population is not: the page says so.
    h.open('?seed=21&pace=paused')
    h.wait_title(r'seed 21 tick 0 paused$', 30)
    for seed in ['21', '600']:
        h.wait_text('status', 'tick 0, population 200')
        h.wait_text('tick-zero', 'first tick')
        h.step_to(1)
        h.frames()
        check(not h.driver.find_element('id', 'tick-zero').is_displayed(), 'at tick 1 the page still says %r'
              % h.text_of('tick-zero'))
        h.fill('seed', '600')
        h.press('new-run')
        h.wait_title(r'seed 600 tick 0 paused$', 10)
    h.wait_text('tick-zero', 'first tick')
    check(differing(h.canvas(), h.native_screen(600, 1)[0]) > 0, 'the screen at tick 0 is that of tick 1')


# The page's answer and whether it looks like an error: its class, its colour against the success's,
# and the words in front of it.
SAID_JS = """
const e = document.getElementById(arguments[0]);
return [e.textContent, e.classList.contains('error'), getComputedStyle(e).color];
"""


def check_errors_look_like_errors(h):
    h.open('?seed=5&until=3')
    h.wait_title(r'tick 3 paused$')
    colours = {}
    for field, value, press, element, error, words in [
            ('seed', '5', 'new-run', 'said', False, 'New run of seed 5'),
            ('seed', 'abc', 'new-run', 'said', True, 'Error: Not started: seed=abc'),
            ('param-death_max', '7', None, 'why-death_max', True, 'Error: Not taken: death_max=7: death_max takes a number from 0 to 1'),
            ('param-population', '300', None, 'why-population', False, 'takes effect with New run')]:
        h.fill(field, value)
        if press:
            h.press(press)
        h.wait_text(element, words)
        text, marked, colour = h.driver.execute_script(SAID_JS, element)
        check(marked == error, '%r is %s as an error' % (text, 'not marked' if error else 'marked'))
        check(text.startswith('Error: ') == error, 'the words of %r' % text)
        colours.setdefault(error, set()).add(colour)
        if error:
            low = h.driver.execute_script(CONTRAST_JS)
            check(not low, 'with an error shown, text below 4.5:1 contrast: %s' % low)
    check(not colours[True] & colours[False], 'errors and the rest share a colour: %s' % colours)


def check_saves_say_downloads(h):
    h.open('?seed=8&until=2')
    h.wait_title(r'tick 2 paused$')
    for press, words in [('save-screen', 'Saved quorblet-8-2.png to the browser\'s downloads'),
                         ('save-world', 'Saved world quorblet-8-2.toml to the browser\'s downloads'),
                         ('record', 'Recording quorblet-8-2.gif to the browser\'s downloads'),
                         ('record', 'Recorded quorblet-8-2.gif to the browser\'s downloads')]:
        h.press(press)
        h.wait_text('said', words)
        check('/downloads' not in h.text_of('said'), 'the page names a folder: %r' % h.text_of('said'))


# The title's tick and the status line's, read in one go.
TICKS_JS = """
const t = /tick (\\d+)/.exec(document.title), s = /tick (\\d+)/.exec(document.getElementById('status').textContent);
return [t && t[1], s && s[1]];
"""


def check_status_follows_title(h):
    for pace in ['60', '5', 'max']:
        h.open('?seed=4242&pace=%s' % pace)
        h.wait_title(r'tick [1-9]\d* ', 30)
        for _ in range(20):
            title, status = h.driver.execute_script(TICKS_JS)
            check(title == status, 'at %s the title says tick %s, the status line %s' % (pace, title, status))
            h.frames(1)
    # Copy link says the tick its link stops at, the run going on meanwhile.
    h.open('?seed=4242&pace=60')
    h.wait_title(r'tick [1-9]\d* ', 30)
    for _ in range(5):
        h.press('copy-link')
        until = re.search(r'until=(\d+)', h.driver.find_element('id', 'link').get_attribute('value')).group(1)
        h.wait_text('said', 'at tick ' + until)


# The page's scroll bars: the elements that scroll, and the page itself.
SCROLLING_JS = """
const out = [...document.querySelectorAll('body *')].filter(e => {
  const s = getComputedStyle(e);
  return /auto|scroll/.test(s.overflowY) && e.scrollHeight > e.clientHeight + 1;
}).map(e => e.id || e.tagName);
if (document.documentElement.scrollHeight > window.innerHeight + 1) out.push('the page');
return out;
"""

# The tops and bottoms of the pace's controls.
PACE_ROW_JS = """
return ['label[for=pace]', '#slower', '#pace', '#faster', '#pace-shown'].map(at => {
  const r = document.querySelector(at).getBoundingClientRect();
  return [at, r.top, r.bottom];
});
"""


def check_layout_each_screen(h):
    for width, height, touch in [(1920, 1080, False), (1280, 720, False), (1024, 768, False), (390, 844, True)]:
        h.viewport(width, height, touch)
        try:
            h.open('?seed=4242&until=10')
            h.wait_title(r'tick 10 paused$')
            row = h.driver.execute_script(PACE_ROW_JS)
            middles = [(top + bottom) / 2 for _, top, bottom in row]
            check(max(middles) - min(middles) < 4, '%dx%d: the pace takes more than a line: %s' % (width, height, row))
            scrolling = h.driver.execute_script(SCROLLING_JS)
            check(len(scrolling) <= 1, '%dx%d: %d scroll bars: %s' % (width, height, len(scrolling), scrolling))
        finally:
            h.viewport_back()


def check_change_logged_once(h):
    h.open('?seed=21&pace=paused')
    h.wait_title(r'seed 21 tick 0 paused$', 30)
    h.fill('param-velocity', '2.5')
    h.driver.find_element('id', 'seed').click()  # the field left: its change event
    h.wait_title(r'custom world tick 0 paused$', 10)
    h.step_to(2)
    lines = h.console_lines('velocity=2.5')
    check(lines == [l for l in lines if 'changed at tick 1: velocity=2.5' in l] and len(lines) == 1,
          'the console says of the change: %s' % lines)
    check(h.text_of('changes').count('velocity=2.5') == 1, 'the changes listed: %r' % h.text_of('changes'))


# ---- reading the screen: the key, the charts, the numbers, the end's box, the words -----------

# The key to the spot colours as the page shows it: [colour index, its strengths, the swatch's colour].
KEY_JS = """
return [...document.querySelectorAll('#strength-key li')].map(li => [Number(li.dataset.colour),
        JSON.parse(li.dataset.strengths), getComputedStyle(li.querySelector('.swatch')).backgroundColor]);
"""


def check_strength_key_is_screens(h):
    # Seed creatures that never step, breed or die: each where the dump puts it.
    world = ['population=80', 'velocity=0', 'mature=32767', 'old=32767', 'dead=32767', 'death_max=0']
    alone, wrong = [], []
    for seed in [4242, 17, 500]:
        h.open('?seed=%d&until=5&%s' % (seed, '&'.join(world)))
        h.wait_title(r'tick 5 paused$')
        key = h.driver.execute_script(KEY_JS)
        colour_of = {}
        for colour, strengths, swatch in key:
            check(swatch == 'rgb(%d, %d, %d)' % PALETTE[colour], 'the key shows colour %d as %s' % (colour, swatch))
            for strength in strengths:
                check(strength not in colour_of, 'strength %s is in the key twice' % strength)
                colour_of[strength] = colour
        check(sorted(colour_of) == [b / 2 for b in range(20)], 'the key covers strengths %s' % sorted(colour_of))
        # The spot (8 right and 2 down of the icon's corner) of every creature no other icon
        # overlaps: the colour the key gives its strength.
        screen = h.canvas()
        creatures = [(int(float(c['x'])), int(float(c['y'])), float(c['strength']))
                     for c in h.native_creatures(seed, 5, [a for w in world for a in ('--set', w)])]
        for c in creatures:
            if sum(abs(c[0] - o[0]) < 13 and abs(c[1] - o[1]) < 13 for o in creatures) == 1:
                alone.append(c)
                spot = screen[(c[1] + 2) * 640 + c[0] + 8]
                if spot != colour_of[c[2]]:
                    wrong.append((seed,) + c + (spot,))
    check(len(alone) > 40 and len({c[2] for c in alone}) > 12, 'only %d creatures stand alone' % len(alone))
    check(not wrong, 'spots not of the key\'s colour (seed, x, y, strength, colour): %s' % wrong[:5])


# The charts' last samples and the histogram's counts, as the page holds them.
CHARTS_JS = """
const d = id => document.getElementById(id).dataset;
return [d('chart-population').last, d('chart-mean').last, d('chart-histogram').counts,
        ['now-tick', 'now-population', 'now-mean'].map(id => document.getElementById(id).textContent)];
"""


def native_rows(h, seed, ticks, extra=()):
    done = subprocess.run([h.batch, '--seed', str(seed), '--ticks', str(ticks), '--no-draw', *extra],
                          check=True, capture_output=True, text=True)
    return [line.split(',') for line in done.stdout.splitlines()[1:]]


def wait_charts(h, tick, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        got = h.driver.execute_script(CHARTS_JS)
        if got[0] and got[3][0] == str(tick):
            return got
        time.sleep(0.1)
    raise Failed('the charts never followed the run to tick %d: %s' % (tick, h.driver.execute_script(CHARTS_JS)))


def check_charts_follow_samples(h):
    for seed, ticks, world in [(4242, 3000, []), (1, 1500, ['mating_exponent=0']), (8, 76, ['capacity=300'])]:
        h.open('?seed=%d&until=%d%s' % (seed, ticks, ''.join('&' + w for w in world)))
        h.wait_title(r'tick %d paused$' % ticks)
        population, mean, counts, numbers = wait_charts(h, ticks)
        rows = native_rows(h, seed, ticks, [a for w in world for a in ('--set', w)])
        tick, people, strength = rows[-1]
        got_tick, got_people = json.loads(population)
        check([got_tick, got_people] == [int(tick), int(people)],
              'seed %d: the population chart ends at %s, the batch runner\'s samples at %s' % (seed, population, rows[-1]))
        got_tick, got_mean = json.loads(mean)
        check(got_tick == int(tick) and '%.6f' % got_mean == strength,
              'seed %d: the mean strength chart ends at %s, the batch runner\'s samples at %s' % (seed, mean, rows[-1]))
        check(len(json.loads(counts)) == 20, 'the histogram has %s' % counts)
    # Run again: the charts start afresh with the run (seed 8's had a sample at tick 75).
    h.press('run-again')
    h.wait_title(r'seed 8 custom world tick 0 paused$', 10)
    deadline = time.time() + 10
    while h.driver.execute_script(CHARTS_JS)[0] and time.time() < deadline:
        time.sleep(0.1)
    check(not h.driver.execute_script(CHARTS_JS)[0], 'after Run again the chart still shows the samples before')


def check_end_box_says_what_next(h):
    world = 'dead=50&seed_ages=1&mature=32767&old=32767&death_max=0'
    for query, title, shows, words in [('?seed=4242&until=500', r'tick 500 paused$', False, None),
                                       ('?seed=5&until=60&' + world, r'tick 60 paused$', True, 'nothing more can happen'),
                                       ('?seed=1&until=100000&capacity=250', r'ended: full \d+$', True, 'A larger capacity')]:
        h.open(query)
        h.wait_title(title)
        box = h.driver.find_element('id', 'end-box')
        deadline = time.time() + 5  # the page shows the end a moment after the title
        while box.is_displayed() != shows and time.time() < deadline:
            time.sleep(0.05)
        check(box.is_displayed() == shows, '%s: the end box shown %s' % (query, box.is_displayed()))
        if words:
            h.wait_text('end-next', words)
            check('Run again replays seed' in h.text_of('end-next'), 'the end box says %r' % h.text_of('end-next'))
    h.open('?seed=4242&until=500')
    h.wait_title(r'tick 500 paused$')
    h.driver.find_element('id', 'screen').send_keys('x')
    h.wait_title(r'ended: key 500$', 10)
    h.wait_text('end-next', 'Go on carries this run on from tick 500')
    for element in ['died-out', 'ended']:
        check(h.driver.find_element('id', 'end-box').find_elements('id', element), 'the end box lacks %s' % element)


def check_new_run_and_run_again_say_seed(h):
    h.open('?seed=21&pace=paused')
    h.wait_title(r'seed 21 tick 0 paused$', 30)
    check(h.text_of('new-run') == 'New run with a new seed', 'New run says %r' % h.text_of('new-run'))
    check(h.text_of('run-again') == 'Run again: seed 21 once more', 'Run again says %r' % h.text_of('run-again'))
    h.press('new-run')
    t = h.wait_title(r'seed \d+ tick 0 paused$', 10)
    seed = re.search(r'seed (\d+)', t).group(1)
    h.wait_text('said', 'New run of seed ' + seed)
    h.wait_text('run-again', 'seed %s once more' % seed)
    e = h.driver.find_element('id', 'seed')
    e.click()
    e.send_keys(Keys.CONTROL, 'a')
    e.send_keys('777')
    h.wait_text('new-run', 'New run of seed 777')
    h.press('new-run')
    h.wait_title(r'seed 777 tick 0 paused$', 10)
    h.step_to(1)
    h.press('run-again')
    h.wait_title(r'seed 777 tick 0 paused$', 10)
    check(h.text_of('new-run') == 'New run of seed 777', 'a typed seed is forgotten: %r' % h.text_of('new-run'))


# Each parameter's label: its plain words from the program, the name beside it, a line of help.
PARAMS_JS = """
return [...document.querySelectorAll('#parameters input')].map(i => [i.name, i.labels[0].textContent,
        document.getElementById('help-' + i.name).textContent]);
"""


def check_parameters_in_words(h):
    h.open('?seed=3&until=1')
    h.wait_title(r'tick 1 paused$')
    got = {name: (label, helped) for name, label, helped in h.driver.execute_script(PARAMS_JS)}
    check(len(got) == 20, 'the page lists %d parameters' % len(got))
    for name, words, helped in [('spin_chance', "a creature's chance to turn instead of step", 'a number from 0 to 1'),
                                ('mating_exponent', '0 is random mating', 'changes the running world at the next tick'),
                                ('population', 'creatures seeded at the start', 'takes effect with New run')]:
        label, line = got[name]
        check(words in label and label.endswith(name), '%s is labelled %r' % (name, label))
        check(helped in line, '%s is helped by %r' % (name, line))


def check_notes_say_why(h):
    for query, says in [('?seed=1&until=100', []),
                        ('?seed=31&until=300&velocity=1.5', ['trails']),
                        ('?seed=1&until=11000', ['past its panel']),
                        ('?seed=1&until=23000&capacity=5000&death_max=0.002', ['Past tick 22875'])]:
        h.open(query)
        h.wait_title(r'tick %s paused$' % re.search(r'until=(\d+)', query).group(1))
        deadline = time.time() + 5
        notes = None
        while time.time() < deadline:
            notes = h.driver.execute_script("return [...document.querySelectorAll('#see-now li')].map(e => e.textContent)")
            if len(notes) == len(says) and all(any(w in n for n in notes) for w in says):
                break
            time.sleep(0.1)
        check(len(notes) == len(says) and all(any(w in n for n in notes) for w in says),
              '%s: the notes say %s' % (query, notes))


# Opens the world file at path with the page's Open world (its file field, shown for the driver).
def open_world_file(h, path):
    h.driver.execute_script("document.getElementById('open-world-file').hidden = false;")
    h.driver.find_element('id', 'open-world-file').send_keys(path)
    h.driver.execute_script("document.getElementById('open-world-file').hidden = true;")


def check_open_world(h):
    # Save world's file replays the saved run from tick 0: its seed, its world, its change at a tick.
    world = ['velocity=1.5', 'death_max=0.002@20']
    h.open('?seed=31&until=50&' + '&'.join(world))
    h.wait_title(r'tick 50 paused$')
    h.press('save-world')
    saved = os.path.join(h.downloads, 'quorblet-31-50.toml')
    h.downloaded('quorblet-31-50.toml')
    sets = [a for w in world for a in ('--set', w)]
    printed = os.path.join(h.folder, 'printed.toml')
    with open(printed, 'w') as f:
        subprocess.run([h.batch, '--print-world', '--set', 'mating_exponent=2', '--set', 'spin_chance=0.2@3'],
                       check=True, stdout=f)
    bad = os.path.join(h.folder, 'bad.toml')
    with open(bad, 'w') as f:
        f.write('velocity = "fast"\n')
    page = 'http://127.0.0.1:%d/index.html' % h.port
    for where in [page, 'file://' + os.path.join(h.site, 'quorblet.html')]:
        h.take_console()
        h.driver.get(where + '?seed=5&pace=paused')
        h.wait_title(r'seed 5 tick 0 paused$', 30)
        open_world_file(h, saved)
        h.wait_title(r'seed 31 custom world tick 0 paused$', 20)
        h.wait_text('said', "Opened 'quorblet-31-50.toml': a new run of seed 31, the file's")
        h.step_to(30)
        check(differing(h.canvas(), h.native_screen(31, 30, sets)[0]) == 0,
              '%s: the opened world is not the saved run at tick 30' % where)
        # A --print-world file names no seed: the seed typed is the run's.
        e = h.driver.find_element('id', 'seed')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('9')
        open_world_file(h, printed)
        h.wait_title(r'seed 9 custom world tick 0 paused$', 20)
        h.step_to(6)
        check(differing(h.canvas(), h.native_screen(9, 6, ['--set', 'mating_exponent=2', '--set', 'spin_chance=0.2@3'])[0]) == 0,
              '%s: the opened --print-world file is not the batch runner\'s world' % where)
        # A bad file: refused in the batch runner's words, the run left as it was.
        open_world_file(h, bad)
        h.wait_text('said', "Error: Not opened: world file 'bad.toml' line 1 column 12: velocity=\"fast\": velocity takes "
                            "a number from 0 to 100")
        check(h.title().endswith('seed 9 custom world tick 6 paused'), 'a bad file changed the run: %r' % h.title())


# The charts' boxes and the page's width.
CHART_BOXES_JS = """
return [[...document.querySelectorAll('svg.chart')].filter(e => e.getClientRects().length).map(e => {
         const r = e.getBoundingClientRect();
         return [e.id, r.left, r.right, r.height]; }), document.documentElement.clientWidth];
"""


def check_reading_each_screen(h):
    rows = native_rows(h, 4242, 3000)
    for width, height, touch, query in [(1920, 1080, False, ''), (1280, 720, False, '&compare=1&b.velocity=2'),
                                        (390, 844, True, '')]:
        h.viewport(width, height, touch)
        try:
            h.open('?seed=4242&until=3000' + query)
            h.wait_title(r'tick 3000 paused$')
            population, mean, _, _ = wait_charts(h, 3000)
            check(json.loads(population) == [int(rows[-1][0]), int(rows[-1][1])] and
                  '%.6f' % json.loads(mean)[1] == rows[-1][2],
                  '%dx%d: the charts end at %s and %s, the samples at %s' % (width, height, population, mean, rows[-1]))
            boxes, client = h.driver.execute_script(CHART_BOXES_JS)
            check(len(boxes) == (7 if query else 3), '%dx%d: %d charts shown' % (width, height, len(boxes)))
            for name, left, right, tall in boxes:
                check(left >= 0 and right <= client + 0.5 and right - left >= 250 and tall > 100,
                      '%dx%d: the chart %s lies at %.0f to %.0f of %d' % (width, height, name, left, right, client))
            tree = h.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
            nameless = [n.get('role', {}).get('value') for n in tree
                        if n.get('role', {}).get('value') in ('button', 'textbox', 'slider', 'img', 'spinbutton')
                        and not n.get('ignored') and not n.get('name', {}).get('value', '').strip()]
            check(not nameless, '%dx%d: controls without an accessible name: %s' % (width, height, nameless))
            low = h.driver.execute_script(CONTRAST_JS)
            check(not low, '%dx%d: text below 4.5:1 contrast: %s' % (width, height, low))
        finally:
            h.viewport_back()


# ---- compare mode ------------------------------------------------------------------------------

SECOND_JS = CANVAS_JS.replace("getElementById('screen')", "getElementById('screen-b')")

# The two canvases' boxes, the page's width and height, and both worlds' last mean strengths.
TWO_JS = """
const box = id => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
return [box('screen'), box('screen-b'), document.documentElement.clientWidth, window.innerHeight,
        document.getElementById('chart-means').dataset.last, document.getElementById('b-tick').textContent];
"""


def check_compare_mode(h):
    world = ['mating_exponent=0']
    query = '?seed=4242&until=600&compare=1&' + '&'.join('b.' + w for w in world)
    native_a = h.native_screen(4242, 600)[0]
    native_b = h.native_screen(4242, 600, [a for w in world for a in ('--set', w)])[0]
    means = [float(native_rows(h, 4242, 600, extra)[-1][2]) for extra in ([], ['--set', world[0]])]
    for width, height, touch in [(1920, 1080, False), (1280, 720, False), (390, 844, True)]:
        h.viewport(width, height, touch)
        try:
            for attempt in ['opened', 'its link']:
                if attempt == 'opened':
                    h.open(query)
                else:
                    h.press('copy-link')
                    link = h.driver.find_element('id', 'link').get_attribute('value')
                    for part in ['compare=1', 'b.mating_exponent=0', 'until=600']:
                        check(part in link, 'the link %r lacks %s' % (link, part))
                    h.driver.get('about:blank')
                    h.driver.get(link)
                h.wait_title(r'seed 4242 tick 600 paused$')
                h.wait_text('b-tick', '600')
                where = '%dx%d, %s' % (width, height, attempt)
                check(differing(h.canvas(), native_a) == 0, where + ': the first screen is not the batch runner\'s')
                second = base64.b64decode(h.driver.execute_script(SECOND_JS, PALETTE))
                check(differing(second, native_b) == 0, where + ': the second screen is not the batch runner\'s for %s' % world)
                a, b, client, inner, last, _ = h.driver.execute_script(TWO_JS)
                for r in (a, b):
                    check(r[0] >= 0 and r[2] <= client + 0.5 and r[2] - r[0] > 300, where + ': a screen lies at %s' % r)
                if width >= 1280:
                    check(abs(a[1] - b[1]) < 1 and b[0] >= a[2] - 0.5 and a[3] <= inner + 0.5,
                          where + ': the screens are not side by side in view: %s %s' % (a, b))
                else:
                    check(b[1] >= a[3] - 0.5, where + ': the screens are not one above the other: %s %s' % (a, b))
                got = json.loads(last)
                check(['%.6f' % v for v in got] == ['%.6f' % v for v in means],
                      where + ': the chart of both means ends at %s, the samples at %s' % (got, means))
        finally:
            h.viewport_back()
    # One set of controls: a step moves both on, in step.
    h.open(query)
    h.wait_title(r'tick 600 paused$')
    h.step_to(602)
    h.wait_text('b-tick', '602')
    second = base64.b64decode(h.driver.execute_script(SECOND_JS, PALETTE))
    check(differing(second, h.native_screen(4242, 602, ['--set', world[0]])[0]) == 0, 'a step left the second world behind')


# The second world's fields act as the first's: a rule from the second world's next tick on (its
# screen the batch runner's with that change), a start value for New run, a refusal in the
# definition's words with the old value back; Run again and the copied link keep the change.
def check_second_world_rules_apply(h):
    b = ['--set', 'mating_exponent=0']
    changed = b + ['--set', 'velocity=2.5@5']
    for width, height, touch in [(1920, 1080, False), (1280, 720, False), (390, 844, True)]:
        h.viewport(width, height, touch)
        try:
            where = '%dx%d' % (width, height)
            h.open('?seed=4242&pace=paused&compare=1&b.mating_exponent=0')
            h.wait_title(r'seed 4242 tick 0 paused$', 30)
            h.wait_text('b-tick', '0')
            h.step_to(4)
            h.wait_text('b-tick', '4')
            h.fill('b-param-velocity', '2.5')
            h.step_to(40)
            h.wait_text('b-tick', '40')
            second = base64.b64decode(h.driver.execute_script(SECOND_JS, PALETTE))
            check(differing(second, h.native_screen(4242, 40, changed)[0]) == 0,
                  where + ': the second world\'s velocity did not change at tick 5 as the batch runner\'s --set velocity=2.5@5')
            check(differing(h.canvas(), h.native_screen(4242, 40)[0]) == 0,
                  where + ': the second world\'s change reached the first world')
        finally:
            h.viewport_back()
    h.fill('b-param-population', '300')
    check('takes effect with New run' in h.text_of('b-why-population'),
          'the second world\'s start value says %r' % h.text_of('b-why-population'))
    h.fill('b-param-death_max', '7')
    check('death_max takes a number from 0 to 1' in h.text_of('b-why-death_max'),
          'the second world\'s value out of range says %r' % h.text_of('b-why-death_max'))
    value = h.driver.find_element('id', 'b-param-death_max').get_attribute('value')
    check(value != '7', 'the refused value stays in its field: %r' % value)
    h.press('copy-link')
    link = h.driver.find_element('id', 'link').get_attribute('value')
    check('b.velocity=2.5@5' in link, 'the link %r lacks the second world\'s change' % link)
    h.press('run-again')
    h.wait_title(r'seed 4242 tick 0 paused$', 10)
    h.step_to(40)
    h.wait_text('b-tick', '40')
    second = base64.b64decode(h.driver.execute_script(SECOND_JS, PALETTE))
    check(differing(second, h.native_screen(4242, 40, changed)[0]) == 0, 'Run again lost the second world\'s change')
    h.driver.get('about:blank')
    h.driver.get(link)
    h.wait_title(r'seed 4242 tick 40 paused$')
    h.wait_text('b-tick', '40')
    second = base64.b64decode(h.driver.execute_script(SECOND_JS, PALETTE))
    check(differing(second, h.native_screen(4242, 40, changed)[0]) == 0, 'the link lost the second world\'s change')


# ---- the experiment in Web Workers -------------------------------------------------------------

def check_experiment_csv_is_batch(h):
    for query, vary, values, seeds, ticks, sets in [('?seed=3&pace=paused', 'mating_exponent', '0,8', 12, 1200, []),
                                                     ('?seed=3&pace=paused&death_max=0.002', 'velocity', '0.5,1,2,4', 5, 700,
                                                      ['--set', 'death_max=0.002'])]:
        h.open(query)
        h.wait_title(r'tick 0 paused$', 30)
        h.driver.execute_script("document.getElementById('x-vary').value = arguments[0];", vary)
        h.fill('x-values', values)
        h.fill('x-seeds', str(seeds))
        h.fill('x-ticks', str(ticks))
        name = 'quorblet-experiment.csv'
        path = os.path.join(h.downloads, name)
        if os.path.exists(path):
            os.remove(path)
        h.press('x-run')
        h.wait_text('x-said', 'Done: %d of %d runs' % (seeds * len(values.split(',')), seeds * len(values.split(','))), 120)
        check(h.driver.find_element('id', 'x-progress').get_attribute('value') == str(seeds * len(values.split(','))),
              'the progress bar stands at %s' % h.driver.find_element('id', 'x-progress').get_attribute('value'))
        h.press('x-csv')
        got = h.downloaded(name)
        native = subprocess.run([h.batch, '--seeds', '1-%d' % seeds, '--ticks', str(ticks), '--no-draw', '--vary',
                                 '%s=%s' % (vary, values), *sets], check=True, capture_output=True).stdout
        check(got == native, '%s %s=%s: the page\'s CSV (%d bytes) is not the batch runner\'s (%d bytes)'
              % (query, vary, values, len(got), len(native)))
        rows = h.driver.execute_script("return [...document.querySelectorAll('#x-result li')].map(e => e.dataset.n)")
        check(rows == [str(seeds)] * len(values.split(',')), 'the result table counts %s' % rows)
    # Stop: the rows done with none missing before them, the batch runner's first rows.
    h.open('?seed=3&pace=paused')
    h.wait_title(r'tick 0 paused$', 30)
    h.fill('x-values', '0,8')
    h.fill('x-seeds', '1000')
    h.fill('x-ticks', '20000')
    os.remove(os.path.join(h.downloads, 'quorblet-experiment.csv'))
    h.press('x-run')
    h.wait_text('x-said', 'Running 2000 runs')
    time.sleep(1.0)
    h.press('x-stop')
    h.wait_text('x-said', 'Stopped: ', 120)
    done = int(re.search(r'Stopped: (\d+) of 2000', h.text_of('x-said')).group(1))
    h.press('x-csv')
    got = h.downloaded('quorblet-experiment.csv').decode()
    native = subprocess.run([h.batch, '--seeds', '1-1000', '--ticks', '20000', '--no-draw', '--vary', 'mating_exponent=0,8'],
                            check=True, capture_output=True, text=True).stdout
    want = ''.join(native.splitlines(True)[:done + 1])
    check(0 < done < 2000 and got == want,
          'after Stop the CSV (%d rows said, %d lines) is not the batch runner\'s first rows' % (done, got.count('\n')))
    # Compare mode's two worlds, differing in one parameter, are the experiment's.
    h.open('?seed=3&pace=paused&compare=1&b.mating_exponent=0')
    h.wait_title(r'tick 0 paused$', 30)
    h.wait_text('b-tick', '0')
    deadline = time.time() + 5
    while h.driver.find_element('id', 'x-values').get_attribute('value') != '8,0' and time.time() < deadline:
        time.sleep(0.05)
    picked = [h.driver.find_element('id', i).get_attribute('value') for i in ('x-vary', 'x-values')]
    check(picked == ['mating_exponent', '8,0'], 'compare mode\'s worlds make the experiment %s' % picked)
    # A refusal in the definition's words; more than four worlds refused.
    for values, words in [('0,200', 'mating_exponent takes a number from 0 to 64'), ('0,1,2,3,4', 'at most four worlds')]:
        h.driver.execute_script("document.getElementById('x-vary').value = 'mating_exponent';")
        h.fill('x-values', values)
        h.press('x-run')
        h.wait_text('x-said', words)
        check(h.text_of('x-said').startswith('Error: Not run'), 'the refusal says %r' % h.text_of('x-said'))



def run_page_experiment(h, seeds, ticks):
    h.fill('x-seeds', str(seeds))
    h.fill('x-ticks', str(ticks))
    for name in ('quorblet-experiment.csv', 'quorblet-experiment.svg'):
        if os.path.exists(os.path.join(h.downloads, name)):
            os.remove(os.path.join(h.downloads, name))
    h.press('x-run')
    h.wait_text('x-said', 'Done: ', 120)
    h.press('x-csv')
    rows = h.downloaded('quorblet-experiment.csv')
    h.press('x-svg')
    return rows, h.downloaded('quorblet-experiment.svg')


def batch_experiment(h, args):
    report = os.path.join(h.folder, 'batch-report.svg')
    rows = subprocess.run([h.batch, *args, '--no-draw', '--band', 'ci', '--report', report], check=True,
                          capture_output=True).stdout
    with open(report, 'rb') as f:
        return rows, f.read()


# The drawn curves and marks of a report (its lines, boxes and patterns), without its words.
def report_marks(svg):
    return re.findall(rb'<(?:polyline|line|rect|path)\b[^>]*>', svg)


# The experiment's worlds from the world beside the screen, Vary's values, compare mode's two worlds
# and world files: its rows the batch runner's for the grid of their parameters, and its report the
# batch runner's --band ci --report FILE.svg byte for byte, at the page's three sizes.
def check_experiment_worlds_and_report(h):
    sizes = [(1920, 1080, False), (1280, 720, False), (390, 844, True)]
    # Vary's values listed: the grid of one parameter.
    width, height, touch = sizes[0]
    h.viewport(width, height, touch)
    try:
        h.open('?seed=3&pace=paused&death_max=0.002')
        h.wait_title(r'tick 0 paused$', 30)
        h.driver.execute_script("document.getElementById('x-vary').value = 'mating_exponent';")
        h.fill('x-values', '0,8')
        h.press('x-add-vary')
        h.wait_text('x-worlds', 'mating_exponent=8')
        rows, svg = run_page_experiment(h, 6, 1500)
        want_rows, want_svg = batch_experiment(h, ['--seeds', '1-6', '--ticks', '1500', '--set', 'death_max=0.002',
                                                   '--vary', 'mating_exponent=0,8'])
        check(rows == want_rows, 'Vary\'s worlds: the CSV is not the batch runner\'s')
        check(svg == want_svg, 'Vary\'s worlds: the report (%d bytes) is not the batch runner\'s (%d bytes)'
              % (len(svg), len(want_svg)))
        check(h.driver.find_element('id', 'x-report').is_displayed(), 'the report is not shown')
    finally:
        h.viewport_back()
    # Compare mode's two worlds, differing in two parameters: the points (1, 8) and (2, 0) of the
    # grid of both (velocity, then mating_exponent: the parameters' order), the first and the fourth.
    width, height, touch = sizes[1]
    h.viewport(width, height, touch)
    try:
        h.open('?seed=3&pace=paused&compare=1&b.mating_exponent=0&b.velocity=2')
        h.wait_title(r'tick 0 paused$', 30)
        h.wait_text('b-tick', '0')
        h.press('x-add-compare')
        h.wait_text('x-worlds', 'second world')
        rows, svg = run_page_experiment(h, 5, 900)
        grid = ['--seeds', '1-5', '--ticks', '900', '--vary', 'velocity=1,2', '--vary', 'mating_exponent=8,0']
        whole, _ = batch_experiment(h, grid + ['--points', '1,4'])
        lines = whole.decode().splitlines(True)
        want = lines[0] + ''.join(l for l in lines[1:] if l.startswith(('1,8,', '2,0,')))
        check(rows.decode() == want, 'compare mode\'s worlds: the CSV is not the batch runner\'s rows of their points')
        check(len(rows.decode().splitlines()) == 11, 'compare mode\'s worlds: %d lines' % len(rows.decode().splitlines()))
        command = h.text_of('x-command')
        check('--vary velocity=1,2 --vary mating_exponent=8,0' in command and 'points 1,4' in command,
              'the page names the command %r' % command)
        # The batch runner ran the grid's other points too: the same curves and marks, other counts.
        _, want_svg = batch_experiment(h, grid + ['--points', '1,4'])
        check(report_marks(svg) == report_marks(want_svg) and report_marks(svg),
              'compare mode\'s worlds: the report\'s curves are not the batch runner\'s --points 1,4')
    finally:
        h.viewport_back()
    # World files (Save world's, --print-world's), and the world beside the screen: the grid of the
    # one parameter in which they differ, in the grid's order.
    width, height, touch = sizes[2]
    h.viewport(width, height, touch)
    try:
        printed = os.path.join(h.folder, 'mutation.toml')
        with open(printed, 'wb') as f:
            f.write(subprocess.run([h.batch, '--set', 'mutation=0.002', '--print-world'], check=True,
                                   capture_output=True).stdout)
        h.open('?seed=3&pace=paused')
        h.wait_title(r'tick 0 paused$', 30)
        h.driver.find_element('id', 'x-add-file-input').send_keys(printed)
        h.wait_text('x-worlds', 'mutation.toml')
        h.press('x-add-world')
        h.wait_text('x-worlds', 'the world beside the screen')
        rows, svg = run_page_experiment(h, 4, 1200)
        want_rows, want_svg = batch_experiment(h, ['--seeds', '1-4', '--ticks', '1200', '--vary', 'mutation=0.002,0'])
        check(rows == want_rows, 'a world file and the world beside the screen: the CSV is not the batch runner\'s')
        check(svg == want_svg, 'a world file and the world beside the screen: the report is not the batch runner\'s')
        # One world alone: the sweep's rows and report.
        h.press('x-clear')
        h.press('x-add-world')
        rows, svg = run_page_experiment(h, 3, 600)
        want_rows, want_svg = batch_experiment(h, ['--seeds', '1-3', '--ticks', '600'])
        check(rows == want_rows and svg == want_svg, 'one world: the CSV or report is not the batch runner\'s sweep\'s')
        # Refused: a fifth world, the same world twice, compare mode when off.
        for control, words in [('x-add-compare', 'compare mode is off')]:
            h.press(control)
            h.wait_text('x-said', words)
        h.press('x-add-world')
        h.press('x-run')
        h.wait_text('x-said', 'are the same world')
        check(h.text_of('x-said').startswith('Error: Not run'), 'the refusal says %r' % h.text_of('x-said'))
        h.press('x-add-world')
        h.press('x-add-world')
        h.press('x-add-world')
        h.wait_text('x-said', 'at most four worlds')
    finally:
        h.viewport_back()


# Every page address the lessons give opens as they say: its seed, no bad value, compare mode when named.
def check_lesson_addresses(h):
    lessons = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'docs', 'lessons')
    found = []
    for name in sorted(os.listdir(lessons)):
        with open(os.path.join(lessons, name)) as f:
            found += re.findall(r'`index\.html(\?[^`]+)`', f.read())
    check(len(found) >= 3, 'the lessons give %d addresses' % len(found))
    for query in found:
        h.open(query.replace('pace=max', 'until=300'))
        h.wait_title(r'seed %s .*tick 300 paused$' % re.search(r'seed=(\d+)', query).group(1))
        notice = h.driver.find_element('id', 'notice')
        check(not notice.is_displayed(), '%s: the page says %r' % (query, notice.text))
        deadline = time.time() + 5  # the page shows compare mode a moment after the title
        while h.driver.find_element('id', 'screen-b').is_displayed() != ('compare=1' in query) and time.time() < deadline:
            time.sleep(0.05)
        shown = h.driver.find_element('id', 'screen-b').is_displayed()
        check(shown == ('compare=1' in query), '%s: the second screen shown %s' % (query, shown))


# A lesson's experiment of compare mode's two worlds is the grid it names: opened at its address,
# Add compare mode's two worlds and a short run name that command (and --points when it says so).
def check_lesson_experiments(h):
    lessons = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'docs', 'lessons')
    tried = 0
    for name in sorted(os.listdir(lessons)):
        with open(os.path.join(lessons, name)) as f:
            text = re.sub(r'\s+', ' ', f.read())
        if "Add compare mode's two worlds" not in text:
            continue
        query = re.search(r'`index\.html(\?[^`]*compare=1[^`]*)`', text).group(1)
        grid = re.search(r'`(--vary [^`]+?)(?: --band ci[^`]*)?`', text).group(1)
        h.open(query.replace('pace=max', 'pace=paused'))
        h.wait_title(r'tick 0 paused$', 30)
        h.wait_text('b-tick', '0')
        if h.driver.find_element('id', 'x-clear').is_enabled():
            h.press('x-clear')
        h.press('x-add-compare')
        h.fill('x-seeds', '1')
        h.fill('x-ticks', '75')
        h.press('x-run')
        h.wait_text('x-said', 'Done: ', 60)
        command = h.text_of('x-command')
        check(grid in command, '%s: the page runs %r, not the grid %r it names' % (name, command, grid))
        points = re.search(r'points (\d+) and (\d+)', text)
        if points:
            check('points %s,%s' % points.groups() in command, '%s: the page runs %r' % (name, command))
        tried += 1
    check(tried >= 2, 'only %d lessons run compare mode\'s worlds as an experiment' % tried)


CHECKS = [check_site_size, check_until_matches_batch, check_custom_world_matches_batch, check_inspector, check_save_screen, check_address,
          check_paused_page_rests, check_fits_each_screen, check_controls, check_key_and_go_on, check_full_table_end, check_died_out,
          check_world_dialog_new_seed, check_single_file, check_names_and_contrast, check_focus_and_tab,
          check_tick_zero_said, check_errors_look_like_errors, check_saves_say_downloads, check_status_follows_title,
          check_layout_each_screen, check_change_logged_once, check_strength_key_is_screens,
          check_charts_follow_samples, check_end_box_says_what_next, check_new_run_and_run_again_say_seed,
          check_parameters_in_words, check_notes_say_why, check_open_world, check_reading_each_screen,
          check_compare_mode, check_second_world_rules_apply, check_experiment_csv_is_batch, check_experiment_worlds_and_report,
          check_lesson_addresses, check_lesson_experiments, check_console]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', required=True)
    parser.add_argument('--batch', required=True)
    parser.add_argument('--only', nargs='*', help='the checks to run (all by default)')
    args = parser.parse_args()
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix='quorblet-web-') as folder:
        h = Harness(os.path.abspath(args.site), os.path.abspath(args.batch), folder)
        try:
            h.start()
            for c in CHECKS:
                if args.only and c.__name__ not in args.only:
                    continue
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
