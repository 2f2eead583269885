#!/usr/bin/python3
"""The page's experiment in Web Workers against the native sweep: the same
grid (the classic world, --vary NAME=LIST, seeds 1 to N, to T ticks) run by
the page in headless Chromium, its time as the page says it (from Run to the
last row), and by quorblet-batch --no-draw on the same number of cores, with
the runs a second of each and their ratio. --cores N has the page see N cores
(a school laptop's four by default) and the batch runner use N jobs.

    bench/web_experiment.py --site build-web/site --batch build/apps/quorblet-batch \\
        [--seeds 100] [--ticks 3000] [--vary mating_exponent=0,8] [--cores 4] [--runs 3]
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


def native_run(args):
    start = time.perf_counter()
    subprocess.run([args.batch, '--seeds', '1-%d' % args.seeds, '--ticks', str(args.ticks), '--no-draw',
                    '--vary', args.vary, '--jobs', str(args.cores)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def page_run(args):
    name, values = args.vary.split('=', 1)
    with tempfile.TemporaryDirectory(prefix='quorblet-web-bench-') as folder:
        h = browser_test.Harness(os.path.abspath(args.site), os.path.abspath(args.batch), folder)
        try:
            h.start()
            h.driver.execute_cdp_cmd('Emulation.setHardwareConcurrencyOverride', {'hardwareConcurrency': args.cores})
            h.open('?seed=1&pace=paused')
            h.wait_title(r'tick 0 paused$', 60)
            h.driver.execute_script("document.getElementById('x-vary').value = arguments[0];", name)
            h.fill('x-values', values)
            h.fill('x-seeds', str(args.seeds))
            h.fill('x-ticks', str(args.ticks))
            h.press('x-run')
            h.wait_text('x-said', 'Done:', 3600)
            said = h.text_of('x-said')
        finally:
            h.stop()
    m = re.search(r'Done: (\d+) of (\d+) runs on (\d+) workers in ([\d.]+) s', said) or \
        re.search(r'Done: (\d+) of (\d+) runs in ([\d.]+) s', said)
    return float(m.groups()[-1]), said


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', required=True)
    parser.add_argument('--batch', required=True)
    parser.add_argument('--seeds', type=int, default=100)
    parser.add_argument('--ticks', type=int, default=3000)
    parser.add_argument('--vary', default='mating_exponent=0,8')
    parser.add_argument('--cores', type=int, default=4)
    parser.add_argument('--runs', type=int, default=1)
    args = parser.parse_args()
    runs = args.seeds * len(args.vary.split('=', 1)[1].split(','))
    pages, natives = [], []
    for run in range(args.runs):
        native_s = native_run(args)
        page_s, said = page_run(args)
        natives.append(native_s)
        pages.append(page_s)
        print('run %d: native %.2f s, page %.2f s (%s), page / native %.2f'
              % (run + 1, native_s, page_s, said, native_s / page_s), flush=True)
    print('%d runs to tick %d on %d cores: native median %.2f s (%.1f runs/s), page median %.2f s (%.1f runs/s), '
          'page speed / native %.2f' % (runs, args.ticks, args.cores, statistics.median(natives),
                                        runs / statistics.median(natives), statistics.median(pages),
                                        runs / statistics.median(pages),
                                        statistics.median(natives) / statistics.median(pages)))


if __name__ == '__main__':
    main()
