#!/usr/bin/python3
"""A sweep with samples on a Dask cluster of this machine's cores against
the local sweep on as many threads: the same grid (six points by default),
the wall time of each, their ratio, and how much of the cluster's time the
client spends putting the chunks' columns back together. The tables are
checked equal. With --runs N the two run in turn N times and the medians are
given with the spread: on a shared machine single runs wander.

    PYTHONPATH=build/python python/bench/bench_dask.py [--seeds 1-1000] [--workers 4] [--runs 3]
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

import quorblet
from quorblet import _cluster

VARY = {"mating_exponent": [0, 8], "death_max": [0, 0.001, 0.002]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", default="1-1000")
    parser.add_argument("--ticks", type=int, default=100000)
    parser.add_argument("--workers", type=int, default=os.cpu_count(), help="worker processes (one thread each)")
    parser.add_argument("--chunk", type=int, default=None, help="seeds a task (default: the sweep's)")
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()

    import dask
    import distributed

    # The time the client spends joining the chunks' columns, measured inside the cluster sweep.
    joining = []
    join = _cluster.joined

    def timed_join(*a):
        start = time.perf_counter()
        out = join(*a)
        joining.append(time.perf_counter() - start)
        return out

    _cluster.joined = timed_join
    folder = tempfile.mkdtemp(prefix="quorblet-bench-dask-")
    try:
        with dask.config.set({"temporary-directory": folder, "distributed.worker.daemon": False}):
            cluster = distributed.LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                                               host="127.0.0.1", dashboard_address=None, local_directory=folder,
                                               silence_logs=50)
            client = distributed.Client(cluster)
            try:
                client.run(lambda: __import__("quorblet"))  # each worker's import, before the clock
                local_times, cluster_times = [], []
                for _ in range(args.runs):
                    start = time.perf_counter()
                    local = quorblet.sweep(args.seeds, ticks=args.ticks, jobs=args.workers, vary=VARY, samples=True)
                    local_times.append(time.perf_counter() - start)
                    start = time.perf_counter()
                    got = quorblet.sweep(args.seeds, ticks=args.ticks, jobs=1, vary=VARY, samples=True,
                                         client=client, chunk=args.chunk)
                    cluster_times.append(time.perf_counter() - start)
                    if not (got[0].equals(local[0]) and got[1].equals(local[1])):
                        sys.exit("the cluster's tables differ from the local sweep's")
                    del got, local
            finally:
                client.close()
                cluster.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    def shown(times):
        return f"{statistics.median(times):.2f} s" + (f" ({min(times):.2f} to {max(times):.2f})" if len(times) > 1 else "")

    points = len(VARY["mating_exponent"]) * len(VARY["death_max"])
    print(f"seeds {args.seeds} x {points} points with samples, {args.workers} cores")
    print(f"local sweep ({args.workers} threads): {shown(local_times)}")
    print(f"cluster sweep ({args.workers} workers): {shown(cluster_times)}, of which joining the chunks "
          f"{shown(joining)}")
    print(f"ratio cluster / local: {statistics.median(cluster_times) / statistics.median(local_times):.2f}")


if __name__ == "__main__":
    main()
