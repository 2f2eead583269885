"""The report's figure: the measures it is asked for and no others, the
varied values as the rows print them (whatever they are), the population
drawn from the population column also where a varied population has the
same name, and bands that stay within the quantities' values."""

import os

import numpy as np
import pandas as pd
import pytest

import quorblet
from conftest import batch


def panels(figure):
    return [a.get_title().split(" (")[0] for a in figure.axes if a.get_visible()]


def legend(figure):
    return [t.get_text() for t in figure.legends[0].get_texts()]


@pytest.fixture(scope="module")
def measured():
    _, samples = quorblet.sweep("1-3", ticks=600, samples=True, measures=["variance", "males", "females"])
    return samples


@pytest.mark.parametrize("measures,drawn", [
    (None, ["variance", "males", "females"]),
    ("females", ["females"]),
    (["females"], ["females"]),
    ("males,variance", ["variance", "males"]),
    (["all"], ["variance", "males", "females"]),
    (["females", "died_out"], ["females"]),  # a measure of the rows has no panel
])
def test_the_measures_asked_for_are_drawn(measured, measures, drawn):
    assert panels(quorblet.report(measured, measures=measures)) == ["population", "mean_strength", *drawn]


@pytest.mark.parametrize("measures,error,message", [
    (["bogus"], ValueError, "bogus"),
    ("sd", ValueError, "the samples have no column sd"),
    ([3], TypeError, "measures takes names"),
    (7, TypeError, "measures takes a list"),
])
def test_measures_the_report_cannot_draw_are_refused(measured, measures, error, message):
    with pytest.raises(error, match=message):
        quorblet.report(measured, measures=measures)


def lead_values(samples, values):
    """The samples with their one varied column's values replaced."""
    samples = samples.copy()
    name = samples.columns[0]
    samples[name] = samples[name].map(dict(zip(sorted(samples[name].unique()), values)))
    return samples


@pytest.mark.parametrize("vary,values,labels", [
    ({"mating_exponent": [0, 8]}, None, ["mating_exponent=0", "mating_exponent=8"]),
    ({"death_max": [0.00001, 0.00125]}, None, ["death_max=0.00001", "death_max=0.00125"]),
    ({"population": [150, 250]}, None, ["population=150", "population=250"]),
    ({"mating_exponent": [0, 8]}, [np.nan, 8.0], ["mating_exponent=8", "mating_exponent=nan"]),
    ({"mating_exponent": [0, 8]}, ["$\\undefinedcmd$", "plain"], None),
])
def test_each_point_is_labelled_with_its_values_as_the_rows_print_them(vary, values, labels):
    _, samples = quorblet.sweep("1-2", ticks=300, vary=vary, samples=True)
    if values is not None:
        samples = lead_values(samples, values)
    figure = quorblet.report(samples)
    assert figure._repr_png_().startswith(b"\x89PNG")  # drawn whole: no text read as math
    got = sorted(t.split("  n=")[0] for t in legend(figure))
    assert len(got) == 2
    if labels is not None:
        assert got == labels


def test_a_varied_population_read_back_with_pandas_is_not_the_population(folder):
    # The batch runner's file has two population columns: pandas names the second population.1.
    path = os.path.join(folder, "s.csv")
    batch("--seeds", "1-4", "--ticks", 600, "--no-draw", "--vary", "population=150,250", "--samples", path)
    from_file = pd.read_csv(path)
    assert list(from_file.columns[:4]) == ["population", "seed", "tick", "population.1"]
    _, from_python = quorblet.sweep("1-4", ticks=600, vary={"population": [150, 250]}, samples=True)
    figures = [quorblet.report(from_file), quorblet.report(from_python)]
    drawn = [[list(line.get_ydata()) for line in figure.axes[0].get_lines()] for figure in figures]
    np.testing.assert_array_equal(np.array(drawn[0]), np.array(drawn[1]))
    assert legend(figures[0]) == legend(figures[1])
    medians = from_python[from_python.population_param == 150].groupby("tick").population.median()
    assert np.nanmax(drawn[0][1]) == medians.max() and drawn[0][1][0] == medians.iloc[0]


def test_the_interval_of_few_worlds_stays_within_their_values():
    # Worlds fill the table and leave one by one: at the end two or one run on, and t(1) is 12.7.
    _, samples = quorblet.sweep("1-6", ticks=20000, samples=True, measures=["variance"])
    figure = quorblet.report(samples, band="ci")
    living = samples[samples.population > 0]
    for axis, name in zip(figure.axes, ["population", "mean_strength", "variance"]):
        band = np.concatenate([p.vertices[:, 1] for c in axis.collections for p in c.get_paths()])
        assert living[name].min() <= band.min() and band.max() <= living[name].max(), name
