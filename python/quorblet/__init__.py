"""QUORBLET from Python: the world itself, its runs and sweeps, with the
programs' exact results.

    import quorblet
    w = quorblet.World(1, draw=True)      # seed 1, drawn on a screen of its own
    w.run(5000)                           # None: still running at tick 5000
    w.creatures()                         # the table, as --dump, and alive: numpy arrays
    w                                     # a notebook shows its screen
    quorblet.run(1)                       # the samples as a DataFrame
    quorblet.sweep(range(100), vary={"death_max": [0.001, 0.002]})

Every world parameter is a keyword (population=300, death_max=0.002); text
as --set takes it may carry a tick ("0@5000"), and changes=[(tick, name,
value), ...] lists changes of rule parameters at ticks.
"""

from ._quorblet import PALETTE, World, __version__
from . import _quorblet

__all__ = ["World", "run", "sweep", "report", "PALETTE", "__version__"]


def run(seed, ticks=100000, measures=None, **params):
    """The run of `seed` to `ticks` (or its end), as `quorblet-batch --seed
    SEED --ticks TICKS` makes it: a DataFrame of its samples (tick,
    population, mean_strength, one row every 75 ticks), with the end line's
    words ("ticks 100000", "full 12681", "out of memory N PLACE") in
    `.attrs['end']`. `measures`: names as --measure takes them
    (["variance", "sd"], "all"), a column each after those."""
    import pandas as pd

    out = _quorblet._run(seed, ticks, params, measures)
    frame = pd.DataFrame(out["samples"])
    frame.attrs["end"] = out["end"]
    return frame


def sweep(seeds, ticks=100000, jobs=None, vary=None, samples=False, measures=None, client=None,
          chunk=None, **params):
    """One row a run, as `quorblet-batch --seeds ...` prints them: seed, end
    (full, ticks or oom), end_tick, population, mean_strength; in seed order,
    each seed once. `seeds`: an iterable of seeds or the command line's list
    ("1-200", "all", "1,7,100-200"). Runs on `jobs` threads (all cores by
    default) with the interpreter lock released.

    `vary`: a dict of parameter name -> list of values (or text as --vary
    takes it, "0,2,8" or "0:0.002:0.0005"), as `--vary NAME=LIST`. Every
    combination runs (the first parameter's value changing slowest), every
    seed within each, the varied parameters as the leading columns, in the
    order given (a varied `population` is the column `population_param`,
    beside the row's own `population`, the creatures living at the end).

    With samples=True returns (rows, samples): samples holds every run's
    samples (the leading columns, seed, tick, population, mean_strength) as
    the sweep's --samples file. `.attrs['summary']` is the summary as the
    batch runner ends with it (with a grid, a line a point, then the whole).

    `measures`: names as --measure takes them (["variance", "died_out"],
    "all"): columns after the others, in the rows and the samples, as the
    batch runner's (died_out is NaN for a run that did not die out).

    `client`: a dask.distributed Client. The seeds are cut into chunks of
    `chunk` seeds (default: about four chunks a worker), each chunk's sweep
    a task on a worker (on `jobs` of its threads); the tables are exactly
    the local sweep's, rows in grid and seed order. A worker lost on the
    way costs only the chunks it held, which the cluster runs again."""
    if client is not None:
        return _sweep_on(client, chunk, seeds, ticks, jobs, vary, samples, measures, params)
    import pandas as pd

    out = _quorblet._sweep(seeds, ticks, jobs, vary, samples, params, measures)
    lead = {_lead_name(name, out["rows"]): pd.Series(column) for name, column in out["vary"].items()}
    rows = pd.DataFrame({**lead, **out["rows"]})
    rows.attrs["summary"] = out["summary"]
    if not samples:
        return rows
    s = out["samples"]
    owner = s.pop("row")
    table = pd.DataFrame({
        **{name: column.take(owner).reset_index(drop=True) for name, column in lead.items()},
        "seed": out["rows"]["seed"][owner],
        **s,
    })
    return rows, table


def _lead_name(name, row_columns):
    """A varied parameter's column: its name, unless a row's column has it."""
    return name + "_param" if name in row_columns else name


def _chunk_sweep(seeds, ticks, jobs, vary, samples, measures, params):
    """One chunk of a sweep, as a worker runs it."""
    return sweep(seeds, ticks=ticks, jobs=jobs, vary=vary, samples=samples, measures=measures, **params)


def _sweep_on(client, chunk, seeds, ticks, jobs, vary, samples, measures, params):
    import pandas as pd

    # Everything checked here first, as the local sweep checks it (a bad
    # value raises before anything is sent).
    sweep([], ticks=ticks, jobs=jobs, vary=vary, measures=measures, **params)
    seed_list = list(_quorblet._seed_list(seeds))
    if chunk is None:
        workers = max(1, len(client.scheduler_info().get("workers", {})))
        chunk = max(1, -(-len(seed_list) // (4 * workers)))
    if isinstance(chunk, bool) or not isinstance(chunk, int) or chunk < 1:
        raise ValueError("chunk must be a whole number of seeds from 1")
    parts = [seed_list[i:i + chunk] for i in range(0, len(seed_list), chunk)]
    futures = [client.submit(_chunk_sweep, part, ticks, jobs, vary, samples, measures, params, pure=False)
               for part in parts]
    done = client.gather(futures)
    row_parts = [d[0] if samples else d for d in done]
    points = len(row_parts[0]) // len(parts[0]) if row_parts and parts[0] else 1
    # Each chunk's rows are point by point; the whole sweep's are point by
    # point with every chunk's seeds in order within a point.
    order = []
    for p in range(points):
        for part, rows in zip(parts, row_parts):
            order.append(rows.iloc[p * len(part):(p + 1) * len(part)])
    rows = pd.concat(order, ignore_index=True) if order else row_parts[0]
    rows.attrs["summary"] = _quorblet._summary(seed_list, ticks, vary, params, list(rows["end"]),
                                              [int(t) for t in rows["end_tick"]],
                                              [int(n) for n in rows["population"]])
    if not samples:
        return rows
    # The samples likewise, each row's run of samples in its row's place.
    pieces = []
    for p in range(points):
        for part, (_, table) in zip(parts, done):
            lead = [c for c in table.columns[:list(table.columns).index("seed")]]
            key = table[lead + ["seed"]].astype(str).agg(",".join, axis=1) if len(table) else pd.Series([], dtype=str)
            change = (key != key.shift()).cumsum() - 1
            first, last = p * len(part), (p + 1) * len(part)
            pieces.append(table[(change >= first) & (change < last)])
    table = pd.concat(pieces, ignore_index=True)
    return rows, table


def report(samples, band="percentiles", measures=None):
    """The report of a sweep's samples (the table sweep(..., samples=True)
    gives, or a --samples file read with pandas) as a matplotlib Figure: a
    panel for the population, the mean strength and each measure in the
    samples (variance first), each point's line (the median of its worlds
    living at each tick, with the 10th to 90th percentile as a band; with
    band="ci" the mean and its 95 % interval), thin and dashed where fewer
    than 5 worlds run, its own colour, dash and marker, the legend with its
    values whole, n and its died-out runs, in the order the lines end. A
    notebook shows it (_repr_png_)."""
    import numpy as np
    from matplotlib.figure import Figure

    if band not in ("percentiles", "ci"):
        raise ValueError("band takes 'percentiles' or 'ci', not %r" % (band,))
    columns = list(samples.columns)
    if "seed" not in columns or "tick" not in columns:
        raise ValueError("report takes a samples table: its columns seed, tick, population, mean_strength, ...")
    lead = columns[:columns.index("seed")]
    known = ["variance", "sd", "min_strength", "max_strength", "males", "females", "pregnant", "mean_age",
             "births", "deaths"]
    shown = [c for c in known if c in columns and (measures is None or c in measures)]
    panels = ["population", "mean_strength"] + shown
    fig = _figure_class()(figsize=(11, 3.2 * ((len(panels) + 1) // 2)))
    axes = fig.subplots((len(panels) + 1) // 2, 2, squeeze=False).ravel()
    styles = ["-", "--", "-.", ":"]
    markers = ["o", "s", "^", "D", "v", "x", "+", "*", "P", "h"]
    groups = list(samples.groupby(lead[0] if len(lead) == 1 else lead, sort=False)) if lead else [((), samples)]
    lines, handles = [], []
    for k, (values, table) in enumerate(groups):
        values = values if isinstance(values, tuple) else (values,)
        label = ", ".join(f"{n}={v}" for n, v in zip(lead, values)) or "all seeds"
        worlds = table["seed"].nunique()
        last = table.sort_values("tick").groupby("seed", sort=False).tail(1)
        died = int(((last["population"] == 0)).sum())
        living = table[table["population"] > 0]
        by_tick = living.groupby("tick")
        n = by_tick.size()
        end_value = None
        for axis, name in zip(axes, panels):
            series = by_tick[name]
            if band == "ci":
                centre = series.mean()
                t = n.map(lambda k: _quorblet._t95(k - 1) if k > 1 else float("nan"))
                half = t * series.std() / np.sqrt(n)
                low, high = centre - half, centre + half
            else:
                centre, low, high = series.median(), series.quantile(0.1), series.quantile(0.9)
            colour = f"C{k % 10}"
            style = styles[k % len(styles)]
            solid = n >= 5
            axis.fill_between(centre.index, low, high, color=colour, alpha=0.15, linewidth=0)
            (line,) = axis.plot(centre.index, centre.where(solid), color=colour, linestyle=style, linewidth=1.8,
                                marker=markers[k % len(markers)], markevery=max(1, len(centre) // 8), markersize=4)
            if name == "mean_strength":
                handles.append(line)
            axis.plot(centre.index, centre.where(~solid), color=colour, linestyle=":", linewidth=0.8)
            if name == "mean_strength" and len(centre):
                end_value = centre.iloc[-1]
        lines.append((end_value if end_value is not None else -1.0, k,
                      f"{label}  n={worlds}, died out {died}"))
    for axis, name in zip(axes, panels):
        axis.set_title(name + (" (mean, 95% interval)" if band == "ci" else " (median, 10-90%)"), fontsize=9)
        axis.set_xlabel("tick", fontsize=8)
        axis.tick_params(labelsize=8)
    for axis in axes[len(panels):]:
        axis.set_visible(False)
    order = [k for _, k, _ in sorted(lines, key=lambda l: -l[0])]
    fig.legend([handles[k] for k in order], [lines[k][2] for k in order], loc="lower center", ncol=1 if len(lines) > 4 else 2, fontsize=8, frameon=False)
    fig.tight_layout(rect=(0, 0.04 + 0.025 * len(lines), 1, 1))
    return fig


def _figure_class():
    from matplotlib.figure import Figure

    class Report(Figure):
        """A report figure; a notebook shows it as a PNG."""

        def _repr_png_(self):
            import io
            from matplotlib.backends.backend_agg import FigureCanvasAgg

            FigureCanvasAgg(self)
            out = io.BytesIO()
            self.savefig(out, format="png", dpi=90)
            return out.getvalue()

    return Report
