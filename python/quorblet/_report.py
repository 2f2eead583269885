"""The report of a sweep's samples as a matplotlib figure: which columns
are the varied parameters and which the quantities drawn (also in a
--samples file read with pandas, where a varied population is the first of
two population columns), a panel a quantity and a line a point, and the
two Kaplan-Meier panels of each point's time to fill and time to die out.

The samples alone say how each run ended: it died out when its last sample
has nobody living (first found empty for good at the first of its last
samples of 0), it ran all its ticks when its last sample is the table's
last sample tick with somebody living, and else it filled its table (or ran
out of memory) after its last sample, which stands for the tick it filled
(the batch runner's report, which has the rows, takes the tick itself: up
to 75 ticks later). As there, each curve is cause-specific: the runs of the
other end censored at their tick, those that ran all ticks at the last."""

import math
import numbers

from . import _quorblet

STYLES = ["-", "--", "-.", ":"]
MARKERS = ["o", "s", "^", "D", "v", "x", "+", "*", "P", "h"]
THIN_BELOW = 5  # worlds under which a line is drawn thin
# The quantities every sample has, after its tick: population, mean_strength.
SAMPLED = _quorblet._sample_columns()[1:]


def report(samples, band, measures):
    import numpy as np

    if band not in ("percentiles", "ci"):
        raise ValueError("band takes 'percentiles' or 'ci', not %r" % (band,))
    columns = list(samples.columns)
    if "seed" not in columns or "tick" not in columns:
        raise ValueError("report takes a samples table: its columns seed, tick, population, mean_strength, ...")
    lead = columns[:columns.index("seed")]
    column = quantity_columns(columns, lead)
    panels = SAMPLED + chosen_measures(measures, column)
    missing = [name for name in panels[:2] if name not in column]
    if missing:
        raise ValueError("report takes a samples table: it has no column %s" % missing[0])
    rows = (len(panels) + 1) // 2 + 1  # and a row of the survival panels
    fig = _figure_class()(figsize=(11, 3.2 * rows))
    grid = fig.subplots(rows, 2, squeeze=False)
    axes, survival_axes = grid[:-1].ravel(), grid[-1]
    living_all = samples[samples[column["population"]] > 0]
    reach = {name: (living_all[column[name]].min(), living_all[column[name]].max()) for name in panels}
    groups = points(samples, lead)
    last_tick = samples["tick"].max() if len(samples) else 0
    names = [parameter_name(name, column) for name in lead]
    lines, handles = [], []
    for k, (values, table) in enumerate(groups):
        label = ", ".join(f"{n}={value_text(v)}" for n, v in zip(names, values)) or "all seeds"
        worlds = table["seed"].nunique()
        last = table.sort_values("tick").groupby("seed", sort=False).tail(1)
        died = int((last[column["population"]] == 0).sum())
        living = table[table[column["population"]] > 0]
        by_tick = living.groupby("tick")
        n = by_tick.size()
        end_value = None
        for axis, name in zip(axes, panels):
            series = by_tick[column[name]]
            if band == "ci":
                centre = series.mean()
                t = n.map(lambda k: _quorblet._t95(k - 1) if k > 1 else float("nan"))
                half = t * series.std() / np.sqrt(n)
                low, high = centre - half, centre + half
            else:
                centre, low, high = series.median(), series.quantile(0.1), series.quantile(0.9)
            low, high = low.clip(*reach[name]), high.clip(*reach[name])
            colour = f"C{k % 10}"
            solid = n >= THIN_BELOW
            axis.fill_between(centre.index, low, high, color=colour, alpha=0.15, linewidth=0)
            (line,) = axis.plot(centre.index, centre.where(solid), color=colour, linestyle=STYLES[k % len(STYLES)],
                                linewidth=1.8, marker=MARKERS[k % len(MARKERS)], markevery=max(1, len(centre) // 8),
                                markersize=4)
            if name == "mean_strength":
                handles.append(line)
            axis.plot(centre.index, centre.where(~solid), color=colour, linestyle=":", linewidth=0.8)
            if name == "mean_strength" and len(centre):
                end_value = centre.iloc[-1]
        for axis, curve in zip(survival_axes, survival_curves(fates(table, column["population"], last_tick))):
            ticks, surviving = curve
            axis.plot(ticks, surviving, color=colour, linestyle=STYLES[k % len(STYLES)], linewidth=1.4,
                      drawstyle="steps-post", marker=MARKERS[k % len(MARKERS)],
                      markevery=max(1, len(ticks) // 6), markersize=4)
        lines.append((end_value if end_value is not None else -1.0, k,
                      plain_text(f"{label}  n={worlds}, died out {died}")))
    for axis, name in zip(axes, panels):
        axis.set_title(name + (" (mean, 95% interval)" if band == "ci" else " (median, 10-90%)"), fontsize=9)
        axis.set_xlabel("tick", fontsize=8)
        axis.tick_params(labelsize=8)
    for axis in axes[len(panels):]:
        axis.set_visible(False)
    for axis, title in zip(survival_axes, ["not yet filled (Kaplan-Meier)", "not yet died out (Kaplan-Meier)"]):
        axis.set_title(title, fontsize=9)
        axis.set_xlabel("tick", fontsize=8)
        axis.set_ylim(0, 1.04)
        axis.tick_params(labelsize=8)
    # The population's axis from 0 to the data's reach (the tables' places
    # say nothing of it).
    axes[0].set_ylim(bottom=0)
    order = [k for _, k, _ in sorted(lines, key=lambda l: -l[0])]
    fig.legend([handles[k] for k in order], [lines[k][2] for k in order], loc="lower center",
               ncol=1 if len(lines) > 4 else 2, fontsize=8, frameon=False)
    fig.tight_layout(rect=(0, 0.04 + 0.025 * len(lines), 1, 1))
    return fig


def fates(table, population, last_tick):
    """Each run's end as its samples show it: (tick, end), end one of
    "full", "died" or "ran" (see the module's words)."""
    out = []
    for _, runs in table.sort_values("tick", kind="stable").groupby("seed", sort=False):
        ticks = runs["tick"].to_numpy()
        living = runs[population].to_numpy() > 0
        if not living[-1]:
            alive = living.nonzero()[0]
            first_empty = alive[-1] + 1 if len(alive) else 0
            out.append((int(ticks[first_empty]), "died"))
        elif ticks[-1] == last_tick:
            out.append((int(ticks[-1]), "ran"))
        else:
            out.append((int(ticks[-1]), "full"))
    return out


def kaplan_meier(runs):
    """The product-limit estimate of (tick, event) pairs: the ticks from 0
    and the chance of no event yet from each, stepping down at every event
    tick (events before censorings at one tick) and held to the last run."""
    ticks, surviving = [0], [1.0]
    at_risk, level = len(runs), 1.0
    by_tick = {}
    for tick, event in runs:
        events, censored = by_tick.get(tick, (0, 0))
        by_tick[tick] = (events + 1, censored) if event else (events, censored + 1)
    for tick in sorted(by_tick):
        events, censored = by_tick[tick]
        if events:
            level *= (at_risk - events) / at_risk
        if events or at_risk == events + censored:
            ticks.append(tick)
            surviving.append(level)
        at_risk -= events + censored
    return ticks, surviving


def survival_curves(ends):
    """Time to fill and time to die out, each the other's runs censored."""
    return [kaplan_meier([(tick, end == "full") for tick, end in ends]),
            kaplan_meier([(tick, end == "died") for tick, end in ends])]


def points(samples, lead):
    """Each point's values and samples, in the order the points come (a
    point whose value is NaN too)."""
    import pandas as pd

    if not lead:
        return [((), samples)]
    codes = [pd.factorize(samples[name], use_na_sentinel=False)[0] for name in lead]
    return [(tuple(table[name].iloc[0] for name in lead), table)
            for _, table in samples.groupby(codes, sort=False)]


def quantity_columns(columns, lead):
    """Each quantity's column after the seed. Where a varied parameter has
    a quantity's name, the quantity is the later column: NAME.1 as pandas
    reads the second of two columns named alike, NAME beside NAME_param as
    sweep() names them."""
    after = columns[columns.index("seed") + 1:]
    out = {}
    for name in SAMPLED + _quorblet._sample_measures("all"):
        if name in lead and name + ".1" in after:
            out[name] = name + ".1"
        elif name in after:
            out[name] = name
    return out


def parameter_name(name, column):
    """A varied parameter's name in the legend."""
    if name.endswith("_param") and name[:-len("_param")] in column:
        return name[:-len("_param")]
    return name


def chosen_measures(measures, column):
    """The measures' panels: all in the samples with None, else those named
    (as --measure names them: "all" takes those in the samples), in the
    measures' order."""
    present = [name for name in _quorblet._sample_measures("all") if name in column]
    if measures is None:
        return present
    chosen = _quorblet._sample_measures(measures)  # a bad name raises as --measure refuses it
    words = [measures] if isinstance(measures, str) else list(measures)
    if any(part.strip() == "all" for word in words for part in word.split(",")):
        return present
    lacking = [name for name in chosen if name not in column]
    if lacking:
        raise ValueError("measures: the samples have no column %s" % lacking[0])
    return chosen


def value_text(value):
    """A varied value as the rows print it (8 for 8.0, 0.0005)."""
    if isinstance(value, numbers.Real) and not isinstance(value, bool):
        number = float(value)
        if math.isfinite(number):
            return _quorblet._value_text(number)
        return str(number)
    return str(value)


def plain_text(text):
    """Text matplotlib shows as it is (a $ would start math)."""
    return text.replace("$", r"\$")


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
