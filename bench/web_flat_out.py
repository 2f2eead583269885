#!/usr/bin/python3
"""The page flat out against the native drawn run: the same world, run to
its end in headless Chromium (the page's until=, flat out, every frame
shown) and by quorblet-batch drawing into memory, with the ticks a second of
each and their ratio.

    bench/web_flat_out.py --site build-web/site --batch build/apps/quorblet-batch \
        [--seed 1] [--ticks 20000] [--world 'capacity=2000&population=600']
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import browser_test  # noqa: E402  (the same server and browser as the test)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--site', required=True)
    parser.add_argument('--batch', required=True)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--ticks', type=int, default=20000)
    parser.add_argument('--world', default='', help='world parameters as the address gives them')
    parser.add_argument('--set', action='append', default=[], help='the same for the batch runner (NAME=VALUE)')
    args = parser.parse_args()

    batch = [args.batch, '--seed', str(args.seed), '--ticks', str(args.ticks)]
    for s in args.set:
        batch += ['--set', s]
    start = time.perf_counter()
    done = subprocess.run(batch, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    native_s = time.perf_counter() - start
    end = re.search(r'ended: \w+ (\d+)', done.stderr)
    native_ticks = int(end.group(1))

    with tempfile.TemporaryDirectory(prefix='quorblet-web-bench-') as folder:
        h = browser_test.Harness(os.path.abspath(args.site), os.path.abspath(args.batch), folder)
        try:
            h.start()
            query = '?seed=%d&until=%d' % (args.seed, args.ticks) + ('&' + args.world if args.world else '')
            h.open(query)
            h.wait_title(r'tick 0 |tick [1-9]', 60)
            first = re.search(r'tick (\d+)', h.title())
            t0, tick0 = time.perf_counter(), int(first.group(1))
            t = h.wait_title(r'tick %d paused$|ended' % args.ticks, 3600)
            page_s = time.perf_counter() - t0
            page_ticks = int(re.search(r'tick (\d+)', t).group(1)) - tick0
        finally:
            h.stop()
    native_rate = native_ticks / native_s
    page_rate = page_ticks / page_s
    print('native drawn: %d ticks in %.2f s, %.0f ticks/s' % (native_ticks, native_s, native_rate))
    print('page flat out: %d ticks in %.2f s, %.0f ticks/s' % (page_ticks, page_s, page_rate))
    print('page / native: %.2f' % (page_rate / native_rate))


if __name__ == '__main__':
    main()
