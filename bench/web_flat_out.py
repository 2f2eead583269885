#!/usr/bin/python3
"""The page flat out against the native drawn run: the same world, run to
its end in headless Chromium (the page's until=, flat out, every frame
shown) and by quorblet-batch drawing into memory, with the ticks a second of
each and their ratio. The page's speed is timed by the page's own clock, from
the frame that shows its first ticks to the one that shows the last, with the
frames it showed a second and their spacing. With --runs N the two run in
turn N times (a fresh browser each time, as a first visit) and the medians
are given with the spread: on a shared machine single runs wander by a
factor of two.

    bench/web_flat_out.py --site build-web/site --batch build/apps/quorblet-batch \
        [--seed 1] [--ticks 20000] [--world 'capacity=2000&population=600'] [--runs 9]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import browser_test  # noqa: E402  (the same server and browser as the test)


FRAME_LOG_JS = '''
window.quorbletFrames = [];
const request = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => request((now) => {
  window.quorbletFrames.push([performance.now(), document.title]);
  callback(now);
});
'''


def native_run(args):
    """The batch runner's drawn run: its ticks and seconds."""
    batch = [args.batch, '--seed', str(args.seed), '--ticks', str(args.ticks)]
    for s in args.set:
        batch += ['--set', s]
    start = time.perf_counter()
    done = subprocess.run(batch, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    end = re.search(r'ended: \w+ (\d+)', done.stderr)
    return int(end.group(1)), seconds


def page_run(args):
    """The page flat out in a fresh browser: its ticks, seconds, frames shown
    and the frames' spacings (ms), by the page's own clock."""
    with tempfile.TemporaryDirectory(prefix='quorblet-web-bench-') as folder:
        h = browser_test.Harness(os.path.abspath(args.site), os.path.abspath(args.batch), folder)
        try:
            h.start()
            # Each animation frame's start and the title then (the tick the
            # frame before showed), kept by the page itself: the times come
            # from the page's clock, not from polls of the title.
            h.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FRAME_LOG_JS})
            query = '?seed=%d&until=%d' % (args.seed, args.ticks) + ('&' + args.world if args.world else '')
            h.open(query)
            h.wait_title(r'tick %d paused$|ended' % args.ticks, 3600)
            time.sleep(0.2)  # a frame or two after the last
            frames = h.driver.execute_script('return window.quorbletFrames;')
        finally:
            h.stop()
    ticks = [(t, int(m.group(1))) for t, title in frames for m in [re.search(r'tick (\d+)', title)] if m]
    first = next(i for i, (_, tick) in enumerate(ticks) if tick > 0)
    last = next(i for i, (_, tick) in enumerate(ticks) if tick == ticks[-1][1])
    # From the frame that showed the first ticks to the one that showed the last.
    seconds = (ticks[last][0] - ticks[first][0]) / 1000
    gaps = sorted(ticks[i + 1][0] - ticks[i][0] for i in range(first, last))
    return ticks[last][1] - ticks[first][1], seconds, last - first, gaps


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', required=True)
    parser.add_argument('--batch', required=True)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--ticks', type=int, default=20000)
    parser.add_argument('--world', default='', help='world parameters as the address gives them')
    parser.add_argument('--set', action='append', default=[], help='the same for the batch runner (NAME=VALUE)')
    parser.add_argument('--runs', type=int, default=1, help='runs of each, in turn (medians given)')
    args = parser.parse_args()
    if args.runs < 1:
        parser.error('--runs must be at least 1')

    native_rates, page_rates, ratios = [], [], []
    for run in range(args.runs):
        native_ticks, native_s = native_run(args)
        page_ticks, page_s, shown, gaps = page_run(args)
        native_rate = native_ticks / native_s
        page_rate = page_ticks / page_s
        native_rates.append(native_rate)
        page_rates.append(page_rate)
        ratios.append(page_rate / native_rate)
        if args.runs > 1:
            print('run %d: native %.0f ticks/s, page %.0f ticks/s, page / native %.2f'
                  % (run + 1, native_rate, page_rate, page_rate / native_rate), flush=True)
            continue
        print('native drawn: %d ticks in %.2f s, %.0f ticks/s' % (native_ticks, native_s, native_rate))
        print('page flat out: %d ticks in %.2f s, %.0f ticks/s' % (page_ticks, page_s, page_rate))
        print('page frames: %d in %.2f s, %.1f a second, %.0f ticks a frame'
              % (shown, page_s, shown / page_s, page_ticks / max(shown, 1)))
        print('page frame spacing: median %.1f ms, longest %.1f ms' % (gaps[len(gaps) // 2], gaps[-1]))
        print('page / native: %.2f' % (page_rate / native_rate))
    if args.runs > 1:
        def spread(values, form):
            return ('median ' + form + ' (' + form + ' to ' + form + ')') % (
                statistics.median(values), min(values), max(values))
        print('native drawn: ' + spread(native_rates, '%.0f') + ' ticks/s')
        print('page flat out: ' + spread(page_rates, '%.0f') + ' ticks/s')
        print('page / native: ' + spread(ratios, '%.2f') + ', of medians %.2f'
              % (statistics.median(page_rates) / statistics.median(native_rates)))


if __name__ == '__main__':
    main()
