"""Measures from Python: the batch runner's columns, value for value, in a
single run, a world's samples and a sweep's rows and samples; the same
measures' panels in the report's figure as in the batch runner's picture."""

import io
import math
import os
import re

import pandas as pd
import pytest

import quorblet
from conftest import batch


def csv(text):
    return pd.read_csv(io.StringIO(text))


def same(got, expected):
    """Columns equal as the CSV prints them (six decimals; empty is NaN)."""
    assert list(got.columns) == list(expected.columns)
    for name in expected.columns:
        for a, b in zip(got[name], expected[name]):
            if isinstance(b, float) and math.isnan(b):
                assert math.isnan(a), name
            elif isinstance(b, str):
                assert a == b, name
            else:
                assert abs(a - b) < 5.1e-7, name


def test_a_run_and_a_world_have_the_single_runs_measures():
    out, _ = batch("--seed", 7, "--ticks", 17000, "--no-draw", "--measure", "all")
    expected = csv(out)
    same(quorblet.run(7, ticks=17000, measures=["all"]), expected)
    w = quorblet.World(7)
    w.run(17000)
    same(pd.DataFrame(w.samples(measures="variance,sd,min_strength,max_strength,males,females,pregnant,"
                                         "mean_age,births,deaths")), expected)
    assert list(pd.DataFrame(w.samples()).columns) == ["tick", "population", "mean_strength"]


def test_a_sweep_has_the_batch_runners_measures(folder):
    samples_path = os.path.join(folder, "s.csv")
    out, _ = batch("--seeds", "5-9", "--ticks", 17000, "--no-draw", "--vary", "mating_exponent=0,8",
                   "--measure", "all", "--samples", samples_path)
    rows, samples = quorblet.sweep("5-9", ticks=17000, vary={"mating_exponent": [0, 8]}, samples=True,
                                   measures=["all"])
    same(rows, csv(out))
    with open(samples_path) as f:
        same(samples, csv(f.read()))
    assert rows["died_out"].notna().any() and rows["died_out"].isna().any()


@pytest.mark.parametrize("measures,error", [(["variance", "varience"], ValueError), ([3], TypeError),
                                            (7, TypeError)])
def test_bad_measures_are_refused(measures, error):
    with pytest.raises(error):
        quorblet.run(1, ticks=10, measures=measures)


def test_the_reports_show_the_same_measures_in_the_same_order(folder):
    # The batch runner's report and quorblet.report of its samples file.
    samples, svg = os.path.join(folder, "s.csv"), os.path.join(folder, "r.svg")
    batch("--seeds", "1-4", "--ticks", "600", "--no-draw", "--vary", "mating_exponent=0,8", "--measure",
          "deaths,all", "--samples", samples, "--report", svg)
    with open(svg, encoding="utf-8") as f:
        drawn = re.findall(r">([a-z_]+): median, 10-90%</text>", f.read())
    figure = quorblet.report(pd.read_csv(samples))
    titles = [a.get_title() for a in figure.axes if a.get_visible()]
    assert [t.split(" (")[0] for t in titles[2:-2]] == drawn  # between the first two and the survival row
    assert drawn[0] == "variance" and len(drawn) == 10
