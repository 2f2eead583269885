"""The report's figure: the measures it is asked for and no others, the
varied values as the rows print them (whatever they are), the population
drawn from the population column also where a varied population has the
same name, bands that stay within the quantities' values, the population's
axis fitted to them, and the Kaplan-Meier curves of the runs' ends."""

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
    assert panels(quorblet.report(measured, measures=measures)) == [
        "population", "mean_strength", *drawn, "not yet filled", "not yet died out"]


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


def test_kaplan_meier_is_the_hand_computation():
    # Events at 100, 100, 300, 500; censored at 200, 300 (still at risk at
    # 300), 400 and three at 600: 0.8, 0.8 (6/7), 0.8 (6/7) (3/4), held to 600.
    from quorblet._report import kaplan_meier
    runs = [(600, False), (100, True), (300, False), (200, False), (100, True),
            (300, True), (600, False), (400, False), (500, True), (600, False)]
    ticks, surviving = kaplan_meier(runs)
    assert ticks == [0, 100, 300, 500, 600]
    np.testing.assert_allclose(surviving, [1.0, 0.8, 24 / 35, 18 / 35, 18 / 35], rtol=1e-15)
    assert kaplan_meier([(5, False), (7, False)]) == ([0, 7], [1.0, 1.0])


def test_the_survival_panels_follow_each_runs_end_and_the_population_axis_fits_the_data():
    # Seeds 144-148 to 11000 ticks: one dies out (at 10557, first found empty
    # at the sample of 10575), one fills its table (at 10794, its last
    # sample 10725), three run all their ticks. Each end censors the other:
    # to fill 1 - 1/4 (the died-out run left before), to die out 1 - 1/5.
    # In a table of 5000 the population's axis stays near the populations.
    rows, samples = quorblet.sweep("144-148", ticks=11000, samples=True, measures=["died_out"])
    figure = quorblet.report(samples)
    filled, died = (axis.get_lines()[0] for axis in figure.axes[-2:])
    last = samples.sort_values("tick").groupby("seed").tail(1)
    full_at = int(last[last.population > 0].tick.min())  # the filled run's last sample
    assert 10794 - 75 < full_at <= 10794
    assert list(filled.get_xdata()) == [0, full_at, int(samples.tick.max())]
    assert list(filled.get_ydata()) == [1.0, 0.75, 0.75]
    assert rows.died_out.dropna().tolist() == [10557]
    assert list(died.get_xdata()) == [0, 10575, int(samples.tick.max())]
    assert list(died.get_ydata()) == [1.0, 0.8, 0.8]
    _, big = quorblet.sweep("1-3", ticks=600, samples=True, capacity=5000)
    top = quorblet.report(big).axes[0].get_ylim()
    assert top[0] == 0 and top[1] < 1.1 * big.population.max()
