"""Every number the module gives equals the batch runner's for the same seed
and world: samples, the dump, the screenshot, sweep rows and their samples."""

import csv
import os

import numpy as np
import pytest

import quorblet
from conftest import batch, end_line, palette_indices, read_png_rgb

DUMP_COLUMNS = ["slot", "sex", "strength", "age", "pregnant", "x", "y", "direction",
                "mom_strength", "mom_sex", "dad_strength", "dad_sex"]


def sample_lines(frame):
    return [f"{t},{p},{m:.6f}" for t, p, m in
            zip(frame["tick"], frame["population"], frame["mean_strength"])]


# A run to a tick, a run that fills its table (seed 1, in tick 11453), and one
# that dies out and runs on empty to its limit (seed 7).
@pytest.mark.parametrize("seed,ticks", [(4242, 3000), (1, 100000), (7, 60000), (3, 0)])
def test_run_gives_the_batch_runners_samples_and_end(seed, ticks):
    out, err = batch("--seed", seed, "--ticks", ticks, "--no-draw")
    frame = quorblet.run(seed, ticks=ticks)
    lines = out.splitlines()
    assert lines[0] == ",".join(frame.columns)
    assert sample_lines(frame) == lines[1:]
    assert frame.attrs["end"] == end_line(err)


def test_world_run_and_step_end_as_the_batch_runner_words_it():
    w = quorblet.World(1)
    assert w.run(11452) is None and w.end is None
    assert w.step() == "full 11453" == end_line(batch("--seed", 1, "--no-draw")[1])
    assert w.run(20000) == "full 11453" and w.tick == 11453  # an ended world ticks no more
    assert w.step() == "full 11453" and w.tick == 11453
    assert quorblet.World(1).run() == "full 11453"
    s = w.samples()
    assert sample_lines(s) == batch("--seed", 1, "--no-draw")[0].splitlines()[1:]


def read_dump(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


# Tick 0 (as seeded), a pregnancy-rich middle, and the table as the run ends
# full; steps and runs to a tick mixed, which must not matter.
@pytest.mark.parametrize("seed,ticks,steps", [(5, 0, 0), (4242, 1800, 7), (1, 11453, 0)])
def test_creatures_are_the_dump(folder, seed, ticks, steps):
    path = os.path.join(folder, "dump.csv")
    batch("--seed", seed, "--ticks", ticks, "--no-draw", "--dump", path)
    header, rows = read_dump(path)
    w = quorblet.World(seed)
    w.run(ticks - steps)
    for _ in range(steps):
        w.step()
    assert w.tick == ticks
    table = w.creatures()
    # Every slot, the living told apart from the dead by the last column.
    alive = table.pop("alive")
    assert alive.dtype == np.bool_ and alive.sum() == w.population
    assert list(table) == header == DUMP_COLUMNS
    assert all(len(column) == len(rows) for column in [alive, *table.values()])
    for k, name in enumerate(header):
        column = table[name]
        if column.dtype.kind == "f":
            # %.17g reads back as exactly the double written.
            assert np.array_equal(column, np.array([float(r[k]) for r in rows])), name
        else:
            assert np.array_equal(column, np.array([int(r[k]) for r in rows])), name


@pytest.mark.parametrize("seed,ticks", [(1, 1), (4242, 1800), (1, 11453)])
def test_screen_is_the_screenshot(folder, seed, ticks):
    path = os.path.join(folder, "screen.png")
    batch("--seed", seed, "--ticks", ticks, "--screenshot", path)
    w = quorblet.World(seed, draw=True)
    w.run(ticks)
    screen = w.screen()
    assert screen.shape == (480, 640) and screen.dtype == np.uint8
    rgb = read_png_rgb(path)
    assert np.array_equal(quorblet.PALETTE[screen], rgb)
    assert np.array_equal(palette_indices(rgb, quorblet.PALETTE), screen)
    with open(path, "rb") as f:
        assert w._repr_png_() == f.read()


def test_undrawn_world_has_no_screen():
    w = quorblet.World(1)
    assert w._repr_png_() is None
    with pytest.raises(ValueError, match="draw=True"):
        w.screen()
    # Drawn or not, the world runs the same.
    drawn = quorblet.World(1, draw=True)
    w.run(2000)
    drawn.run(2000)
    assert all(np.array_equal(a, b) for a, b in zip(w.creatures().values(), drawn.creatures().values()))


def test_palette_is_the_screenshots_sixteen_colours():
    p = quorblet.PALETTE
    assert p.shape == (16, 3) and p.dtype == np.uint8
    assert len({tuple(c) for c in p}) == 16
    assert tuple(p[0]) == (0, 0, 0) and tuple(p[15]) == (255, 255, 255)
    with pytest.raises(ValueError):
        p[0, 0] = 1  # shared by everyone: read-only


def sweep_lines(rows):
    return [f"{s},{e},{t},{p},{m:.6f}" for s, e, t, p, m in
            zip(rows["seed"], rows["end"], rows["end_tick"], rows["population"], rows["mean_strength"])]


def test_sweep_gives_the_clis_rows_summary_and_samples(folder):
    samples_path = os.path.join(folder, "samples.csv")
    # Seeds 0-59 hold worlds that fill their table and worlds that die out.
    out, err = batch("--seeds", "0-59", "--ticks", 40000, "--no-draw", "--samples", samples_path)
    rows, samples = quorblet.sweep(range(60), ticks=40000, samples=True)
    lines = out.splitlines()
    assert lines[0] == ",".join(rows.columns)
    assert sweep_lines(rows) == lines[1:]
    assert set(rows["end"]) == {"full", "ticks"}
    assert rows.attrs["summary"] == err.strip().splitlines()[-1]
    with open(samples_path) as f:
        expected = f.read().splitlines()
    assert expected[0] == ",".join(samples.columns)
    got = [f"{a},{t},{p},{m:.6f}" for a, t, p, m in
           zip(samples["seed"], samples["tick"], samples["population"], samples["mean_strength"])]
    assert got == expected[1:]


def test_sweep_rows_are_the_same_on_any_number_of_threads():
    one = quorblet.sweep("100-130", ticks=20000, jobs=1)
    many = quorblet.sweep([130 - k for k in range(31)] + [100, 101], ticks=20000, jobs=7)
    assert one.equals(many)
    assert list(one["seed"]) == list(range(100, 131))


# Worlds whose selection draw sets the expired back below their old age:
# they die out and live again (17611 twice, 3806 often, 41488 living at the
# end), and one seeded with nobody living. Python's runs, sweeps and held
# worlds are the batch runner's, died_out the last tick a world died out in.
REVIVING = [
    (41488, 7950, dict(dead=5974, old=5981, pregnancy=73, seed_ages=165, strength_min=3.813,
                       death_min=0.0004354, spin_chance=0.1496, mating_distance=19.59)),
    (17611, 12000, dict(dead=5886, old=5890, pregnancy=238, death_max=0.002166, death_min=0.0004722,
                        strength_max=7.657, strength_min=-0.7403)),
    (3806, 6000, dict(mature=4, old=260, dead=245, pregnancy=205, death_max=0.0072, death_min=0.007,
                      seed_ages=271)),
    (3, 600, dict(population=1, seed_ages=32767, dead=5000)),
]


@pytest.mark.parametrize("seed,ticks,params", REVIVING)
def test_worlds_that_live_again_are_the_batch_runners(seed, ticks, params):
    sets = [a for k, v in params.items() for a in ("--set", f"{k}={v}")]
    out, err = batch("--seed", seed, "--ticks", ticks, "--no-draw", *sets)
    frame = quorblet.run(seed, ticks=ticks, **params)
    assert sample_lines(frame) == out.splitlines()[1:]
    assert frame.attrs["end"] == end_line(err)
    w = quorblet.World(seed, **params)
    assert w.run(ticks) is None
    assert sample_lines(w.samples()) == out.splitlines()[1:]
    rows_out, _ = batch("--seeds", seed, "--ticks", ticks, "--no-draw", "--measure", "died_out", *sets)
    rows = quorblet.sweep([seed], ticks=ticks, measures=["died_out"], **params)
    died = rows["died_out"][0]
    assert (sweep_lines(rows)[0] + "," + ("" if np.isnan(died) else str(int(died))) ==
            rows_out.splitlines()[1])
    said = [int(line.rsplit(" ", 1)[1]) for line in err.splitlines() if line.startswith("died out at tick ")]
    assert np.isnan(died) if w.population > 0 else died == said[-1]
