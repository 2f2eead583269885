"""A sweep on a dask.distributed cluster: the seeds cut into chunks, each
chunk's sweep a task on a worker, and the chunks' columns put back in the
local sweep's order (grid point by point, every seed in order within a
point, each row's samples in its row's place) as arrays, before the tables
are made once."""

import numpy as np

from . import _quorblet


def chunk_sweep(seeds, ticks, jobs, vary, samples, measures, params, sample_every=None):
    """One chunk of a sweep, as a worker runs it: its columns as the local
    sweep makes them (rows point by point, each sample with its row)."""
    return _quorblet._sweep(seeds, ticks, jobs, vary, samples, params, measures, sample_every)


def sweep_on(client, chunk, seeds, ticks, jobs, vary, samples, measures, params, sample_every=None):
    from . import _tables, sweep

    # Everything checked here first, as the local sweep checks it (a bad
    # value raises before anything is sent).
    sweep([], ticks=ticks, jobs=jobs, vary=vary, measures=measures, sample_every=sample_every, **params)
    seed_list = list(_quorblet._seed_list(seeds, params))
    if chunk is None:
        workers = max(1, len(client.scheduler_info().get("workers", {})))
        chunk = max(1, -(-len(seed_list) // (4 * workers)))
    if isinstance(chunk, bool) or not isinstance(chunk, int) or chunk < 1:
        raise ValueError("chunk must be a whole number of seeds from 1")
    if not seed_list:  # nothing to send: the local sweep's empty tables
        return sweep([], ticks=ticks, jobs=jobs, vary=vary, samples=samples, measures=measures,
                     sample_every=sample_every, **params)
    parts = [seed_list[i:i + chunk] for i in range(0, len(seed_list), chunk)]
    futures = [client.submit(chunk_sweep, part, ticks, jobs, vary, samples, measures, params, sample_every,
                             pure=False)
               for part in parts]
    out = joined(parts, client.gather(futures), samples)
    rows = out["rows"]
    out["summary"] = _quorblet._summary(seed_list, ticks, vary, params, rows["end"], rows["end_tick"].tolist(),
                                        rows["population"].tolist())
    return _tables(out, samples)


def joined(parts, done, samples):
    """The chunks' columns (done[c] the sweep of the seeds parts[c]) as one
    sweep's columns."""
    seeds = sum(len(part) for part in parts)
    # Where each chunk's rows go: its row i is point i // len(part), its
    # seed's place within the point after the earlier chunks' seeds.
    place, first = [], 0
    for part, d in zip(parts, done):
        i = np.arange(len(d["rows"]["seed"]))
        place.append(i // len(part) * seeds + first + i % len(part))
        first += len(part)
    order = np.argsort(np.concatenate(place))

    def put(columns, take):
        return {name: take(np.concatenate([c[name] for c in columns])) for name in columns[0]}

    out = {"rows": put([d["rows"] for d in done], lambda c: c[order]),
           "vary": put([d["vary"] for d in done], lambda c: c[order])}
    out["rows"]["end"] = out["rows"]["end"].tolist()
    if samples:
        tables = [d["samples"] for d in done]
        # Each row's samples lie together, in tick order, in its chunk's
        # table: gather the runs of them in the rows' new order.
        counts, starts, base = [], [], 0
        for table, d in zip(tables, done):
            n = np.bincount(table["row"], minlength=len(d["rows"]["seed"]))
            counts.append(n)
            starts.append(base + np.cumsum(n) - n)
            base += len(table["row"])
        count = np.concatenate(counts)[order]
        start = np.concatenate(starts)[order]
        at = np.repeat(start - (np.cumsum(count) - count), count) + np.arange(int(count.sum()))
        out["samples"] = put(tables, lambda c: c[at])
        out["samples"]["row"] = np.repeat(np.arange(len(order)), count)
    return out
