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

try:
    from ._quorblet import PALETTE, World, __version__
    from . import _quorblet
except ImportError as error:
    from ._interpreter import other_interpreter

    other = other_interpreter(error)
    if other is None:
        raise
    raise other from None

__all__ = ["World", "run", "sweep", "report", "PALETTE", "__version__"]


def run(seed, ticks=100000, measures=None, sample_every=None, **params):
    """The run of `seed` to `ticks` (or its end), as `quorblet-batch --seed
    SEED --ticks TICKS` makes it: a DataFrame of its samples (tick,
    population, mean_strength, one row every 75 ticks, or every
    `sample_every` as --sample-every), with the end line's
    words ("ticks 100000", "full 12681", "out of memory N PLACE") in
    `.attrs['end']`. `measures`: names as --measure takes them
    (["variance", "sd"], "all"), a column each after those."""
    import pandas as pd

    out = _quorblet._run(seed, ticks, params, measures, sample_every)
    frame = pd.DataFrame(out["samples"])
    frame.attrs["end"] = out["end"]
    return frame


def sweep(seeds, ticks=100000, jobs=None, vary=None, samples=False, measures=None, client=None,
          chunk=None, sample_every=None, **params):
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
    the sweep's --samples file, one every 75 ticks or every `sample_every`
    (as --sample-every). `.attrs['summary']` is the summary as the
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
        from ._cluster import sweep_on

        return sweep_on(client, chunk, seeds, ticks, jobs, vary, samples, measures, params, sample_every)
    return _tables(_quorblet._sweep(seeds, ticks, jobs, vary, samples, params, measures, sample_every), samples)


def _pedigree(world):
    """The world's pedigree so far: a DataFrame, a row a creature seeded or born, by id
    (the seed creatures 1 to population, then in order of birth), as --pedigree writes it:
    id, mother and father (0 for a seed creature), born (the tick; 0 seeded), died (the
    tick it died in, NaN while it lives), sex (1 male), strength, and its two strength
    alleles mom_allele (from its mother's record) and dad_allele (its father's)."""
    import pandas as pd

    return pd.DataFrame(world._pedigree())


World.pedigree = _pedigree


def _tables(out, samples):
    """The DataFrames of a sweep's columns (rows, and samples when asked)."""
    import pandas as pd

    lead = {_lead_name(name, out["rows"]): pd.Series(column) for name, column in out["vary"].items()}
    rows = pd.DataFrame({**lead, **out["rows"]})
    rows.attrs["summary"] = out["summary"]
    if not samples:
        return rows
    s = dict(out["samples"])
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


def report(samples, band="percentiles", measures=None):
    """The report of a sweep's samples (the table sweep(..., samples=True)
    gives, or a --samples file read with pandas) as a matplotlib Figure: a
    panel for the population, the mean strength and each measure in the
    samples (variance first; `measures`, names as --measure takes them,
    chooses among them), each point's line (the median of its worlds living
    at each tick, with the 10th to 90th percentile as a band; with band="ci"
    the mean and its 95 % interval), thin and dashed where fewer than 5
    worlds run, its own colour, dash and marker, the legend with its values
    as the rows print them, n and its died-out runs, in the order the lines
    end. A band reaches no further than the quantity's values in the
    samples; the population's axis runs from 0 to the samples' reach. Below,
    each point's Kaplan-Meier curves of the share of its runs not yet
    filled and not yet died out against ticks (cause-specific: the other
    end's runs censored at their tick), their ends as the samples show
    them. A notebook shows it (_repr_png_)."""
    from ._report import report as draw

    return draw(samples, band, measures)
