"""World parameters as keywords: the command line's checks and messages,
changes at a tick in both forms, non-default worlds, seeds, and grids."""

import subprocess

import numpy as np
import pytest

import quorblet
from conftest import BATCH, batch, end_line


@pytest.mark.parametrize("params,message", [
    (dict(population=0), "population=0: population takes a whole number from 1 to 32767"),
    (dict(population=200.5), "population=200.5: population takes a whole number from 1 to 32767"),
    (dict(spin_chance=1.5), "spin_chance=1.5: spin_chance takes a number from 0 to 1"),
    (dict(death_max="lots"), "death_max=lots: death_max takes a number from 0 to 1"),
    (dict(death_max=float("nan")), "death_max takes a number from 0 to 1"),
    (dict(mutation_step=10), "mutation_step=10: mutation_step takes a whole number from 1 to 9"),
    (dict(population="300@500"), "population=300@500: population shapes only the start and cannot change at a tick"),
    (dict(death_max="0@0"), "death_max=0@0: a change takes a whole tick from 1 to 2147483647"),
    (dict(changes=[(0, "death_max", 0)]), "death_max=0@0: a change takes a whole tick from 1 to 2147483647"),
    (dict(changes=[(-5, "velocity", 2)]), "velocity=2@-5: a change takes a whole tick from 1 to 2147483647"),
    (dict(changes=[(100, "capacity", 900)]), "capacity=900@100: capacity shapes only the start and cannot change at a tick"),
    (dict(population=300, capacity=250), "population takes 1 to capacity"),
    (dict(strength_min=9), "strength_min=9: strength_min and strength_max must differ"),
    (dict(changes=[(50, "strength_max", 0)]), "strength_min and strength_max must differ"),
    (dict(when_full="stop"), "when_full=stop: when_full takes end or lose"),
    (dict(crowding=2), "crowding=2: crowding takes a number from 0 to 1"),
])
def test_a_bad_value_raises_value_error_with_the_clis_message(params, message):
    for call in (lambda: quorblet.World(1, **params), lambda: quorblet.run(1, ticks=10, **params),
                 lambda: quorblet.sweep([1], ticks=10, **params)):
        with pytest.raises(ValueError) as e:
            call()
        assert message in str(e.value)


@pytest.mark.parametrize("params,message", [
    (dict(mating_distnce=5), "unknown world parameter 'mating_distnce' (did you mean mating_distance?)"),
    (dict(zzz=1), "unknown world parameter 'zzz'"),
    (dict(changes=[(10, "velocty", 2)]), "unknown world parameter 'velocty' (did you mean velocity?)"),
    (dict(population=True), "population takes a number or text, not bool"),
    (dict(velocity=[1]), "velocity takes a number or text, not list"),
    (dict(changes="velocity=2@10"), "changes takes a list of (tick, name, value)"),
    (dict(changes=[(10, "velocity")]), "changes takes a list of (tick, name, value)"),
    (dict(changes=[("5", "velocity", 2)]), "a change's tick takes a whole number, not str"),
    (dict(changes=[(5.0, "velocity", 2)]), "a change's tick takes a whole number, not float"),
])
def test_an_unknown_keyword_or_a_value_of_no_kind_raises_type_error(params, message):
    with pytest.raises(TypeError) as e:
        quorblet.World(1, **params)
    assert message in str(e.value)


@pytest.mark.parametrize("call,error,message", [
    (lambda: quorblet.World(70000), ValueError, "seed must be a whole number from 0 to 65535, not 70000"),
    (lambda: quorblet.World(-1), ValueError, "not -1"),
    (lambda: quorblet.World(1.0), TypeError, "not float"),
    (lambda: quorblet.World(1).run(-3), ValueError, "ticks must be a whole number from 0"),
    (lambda: quorblet.run(1, ticks=2.5), TypeError, "ticks must be a whole number"),
    (lambda: quorblet.sweep("1-", ticks=10), ValueError, "seeds must be A-B, all, or a comma list"),
    (lambda: quorblet.sweep([1, 65536], ticks=10), ValueError, "not 65536"),
    (lambda: quorblet.sweep(b"1-3", ticks=10), TypeError, "such as '1-200', not bytes"),
    (lambda: quorblet.sweep(bytearray(b"1-3"), ticks=10), TypeError, "not bytearray"),
    (lambda: quorblet.sweep(memoryview(b"1-3"), ticks=10), TypeError, "not memoryview"),
    (lambda: quorblet.sweep([1], ticks=10, jobs=0), ValueError, "jobs must be a whole number from 1 to 1024"),
    (lambda: quorblet.sweep([1], ticks=10, vary={"death_max": []}), ValueError, "vary: death_max has no values"),
    (lambda: quorblet.sweep([1], ticks=10, vary={"death_max": 0.1}), TypeError, "vary: death_max takes a list"),
    (lambda: quorblet.sweep([1], ticks=10, vary={"death_max": "0:1:0"}), ValueError, "death_max"),
    (lambda: quorblet.sweep([1], ticks=10, vary={"deathmax": [0]}), TypeError, "did you mean death_max?"),
    (lambda: quorblet.sweep([1], ticks=10, vary={"death_max": [0.1, 2]}), ValueError,
     "death_max=2: death_max takes a number from 0 to 1"),
    (lambda: quorblet.sweep([1], ticks=10, capacity=300, vary={"population": [100, 400]}), ValueError,
     "population takes 1 to capacity"),
    (lambda: quorblet.sweep("1-3", ticks=10, vary={"velocity": [1]}, velocity=2), ValueError,
     "velocity is both set and varied: give it one or the other"),
    (lambda: quorblet.sweep("1-3", ticks=10, vary={"velocity": [1]}, velocity="2@5"), None, None),
])
def test_bad_seeds_ticks_jobs_and_grids(call, error, message):
    if error is None:  # a change at a tick may be varied from the start
        call()
        return
    with pytest.raises(error) as e:
        call()
    assert message in str(e.value)


def creatures_equal(a, b):
    return list(a) == list(b) and all(np.array_equal(a[k], b[k]) for k in a)


def test_a_change_at_a_tick_holds_from_that_tick_in_either_form():
    # Selection switched off at tick 3000, as text "VALUE@TICK" and as changes=.
    as_text = quorblet.World(4242, death_max="0@3000")
    as_list = quorblet.World(4242, changes=[(3000, "death_max", 0)])
    plain = quorblet.World(4242)
    for w in (as_text, as_list, plain):
        w.run(2999)
    assert creatures_equal(as_text.creatures(), plain.creatures())
    for w in (as_text, as_list, plain):
        w.run(6000)
    assert creatures_equal(as_text.creatures(), as_list.creatures())
    assert not creatures_equal(as_text.creatures(), plain.creatures())
    assert as_text.world == as_list.world == "death_max=0@3000"
    # A start value and a change of the same parameter.
    both = quorblet.World(4242, death_max=0.002, changes=[(3000, "death_max", 0)])
    assert both.world == "death_max=0.002 death_max=0@3000"


def test_numbers_and_text_set_the_same_world():
    a = quorblet.World(9, death_max=0.002, population=np.int64(150), mating_exponent=np.float64(2))
    b = quorblet.World(9, death_max="0.002", population="150", mating_exponent="2")
    assert a.world == b.world == "population=150 mating_exponent=2 death_max=0.002"
    a.run(3000)
    b.run(3000)
    assert creatures_equal(a.creatures(), b.creatures())


WORLDS = [
    dict(death_max=0, mating_exponent=0),
    dict(population=400, capacity=2000, mutation=0.01, mutation_step=2),
    dict(velocity=2.5, spin_chance=0.2, changes=[(1000, "velocity", 0.5), (1000, "mating_distance", 20)]),
    dict(when_full="lose", capacity=250, crowding=0.01, changes=[(2000, "crowding", 0)]),
]


@pytest.mark.parametrize("params", WORLDS)
def test_a_non_default_world_runs_alike_in_a_world_a_run_and_a_sweep(params):
    ticks = 4000
    w = quorblet.World(11, **params)
    end = w.run(ticks)
    frame = quorblet.run(11, ticks=ticks, **params)
    row = quorblet.sweep([11], ticks=ticks, **params).iloc[0]
    assert (end or f"ticks {ticks}") == frame.attrs["end"]
    s = w.samples()
    assert np.array_equal(s["population"], frame["population"])
    assert np.array_equal(s["mean_strength"], frame["mean_strength"])
    assert (row.end_tick, row.population, row.mean_strength) == (w.tick, w.population, w.mean_strength)
    assert not frame.equals(quorblet.run(11, ticks=ticks))


def batch_has_set():
    done = subprocess.run([BATCH, "--help"], capture_output=True, text=True, check=False)
    return "--set" in done.stdout


@pytest.mark.skipif(not batch_has_set(), reason="this quorblet-batch takes no --set")
@pytest.mark.parametrize("params,settings", [
    (WORLDS[0], ["death_max=0", "mating_exponent=0"]),
    (WORLDS[2], ["velocity=2.5", "spin_chance=0.2", "velocity=0.5@1000", "mating_distance=20@1000"]),
    (WORLDS[3], ["when_full=lose", "capacity=250", "crowding=0.01", "crowding=0@2000"]),
])
def test_a_non_default_world_is_the_batch_runners(params, settings):
    args = [a for s in settings for a in ("--set", s)]
    out, err = batch("--seed", 11, "--ticks", 4000, "--no-draw", *args)
    frame = quorblet.run(11, ticks=4000, **params)
    assert [f"{t},{p},{m:.6f}" for t, p, m in frame.itertuples(index=False)] == out.splitlines()[1:]
    assert frame.attrs["end"] == end_line(err)


def test_seeds_come_in_seed_order_each_once_as_the_clis():
    a = quorblet.sweep("5,1-3,2", ticks=500)
    b = quorblet.sweep([5, 3, 2, 1, 1], ticks=500)
    c = quorblet.sweep(range(1, 6), ticks=500)
    assert a.equals(b)
    assert list(a["seed"]) == [1, 2, 3, 5]
    assert a.equals(c[c.seed != 4].reset_index(drop=True))


def test_a_grid_runs_every_combination_first_parameter_slowest():
    seeds = [3, 8]
    vary = {"mating_exponent": [0, 8], "death_max": [0.001, 0.002, 0.003]}
    rows, samples = quorblet.sweep(seeds, ticks=2000, vary=vary, samples=True, velocity=1.5)
    assert list(rows.columns) == ["mating_exponent", "death_max", "seed", "end", "end_tick",
                                  "population", "mean_strength"]
    expected = [(m, d, s) for m in vary["mating_exponent"] for d in vary["death_max"] for s in seeds]
    assert list(zip(rows.mating_exponent, rows.death_max, rows.seed)) == expected
    # Each point's rows and samples are those of a sweep of that world alone.
    for (m, d), point in rows.groupby(["mating_exponent", "death_max"], sort=False):
        alone, alone_samples = quorblet.sweep(seeds, ticks=2000, samples=True, velocity=1.5,
                                              mating_exponent=m, death_max=d)
        assert point.iloc[:, 2:].reset_index(drop=True).equals(alone)
        mine = samples[(samples.mating_exponent == m) & (samples.death_max == d)]
        assert mine.iloc[:, 2:].reset_index(drop=True).equals(alone_samples)
    assert rows.groupby(["mating_exponent", "death_max"]).ngroups == 6


def test_a_varied_population_is_a_column_of_its_own():
    rows = quorblet.sweep([1, 2], ticks=300, vary={"population": [50, 100]})
    assert list(rows.columns[:2]) == ["population_param", "seed"]
    assert list(rows.population_param) == [50, 50, 100, 100]
    assert rows.population.max() <= 110
    # Set by a keyword as well, as --set and --vary: refused.
    with pytest.raises(ValueError, match="population is both set and varied"):
        quorblet.sweep([1, 2], ticks=300, population=77, vary={"population": [50, 100]})


def test_a_grid_takes_values_as_lists_or_as_vary_takes_them():
    by_list = quorblet.sweep([4], ticks=600, vary={"death_max": [0.0005, 0.001, 0.0015, 0.002]})
    by_range = quorblet.sweep([4], ticks=600, vary={"death_max": "0.0005:0.002:0.0005"})
    by_text = quorblet.sweep([4], ticks=600, vary={"death_max": ["0.0005", "0.001", "0.0015", "0.002"]})
    assert by_list.equals(by_range) and by_list.equals(by_text)
    assert list(by_list.death_max) == [0.0005, 0.001, 0.0015, 0.002]
    with pytest.raises(ValueError, match="death_max=0@1500: death_max takes a number"):
        quorblet.sweep([4], ticks=600, vary={"death_max": ["0@1500"]})
    with pytest.raises(ValueError, match="twice|once|more than once"):
        quorblet.sweep([4], ticks=600, vary={"death_max": [0.001, 0.001]})


def batch_has_vary():
    done = subprocess.run([BATCH, "--help"], capture_output=True, text=True, check=False)
    return "--vary" in done.stdout


@pytest.mark.skipif(not batch_has_vary(), reason="this quorblet-batch takes no --vary")
def test_a_grid_is_the_batch_runners_experiment(folder):
    import os
    samples_path = os.path.join(folder, "samples.csv")
    out, err = batch("--seeds", "3-8", "--ticks", 2500, "--no-draw", "--set", "capacity=900",
                     "--vary", "mating_exponent=0,8", "--vary", "population=100,300",
                     "--samples", samples_path)
    rows, samples = quorblet.sweep("3-8", ticks=2500, capacity=900, samples=True,
                                   vary={"mating_exponent": [0, 8], "population": [100, 300]})
    lines = out.splitlines()
    assert lines[0] == ",".join(rows.columns).replace("population_param", "population")
    assert [f"{e:g},{p},{s},{end},{t},{n},{m:.6f}" for e, p, s, end, t, n, m in
            rows.itertuples(index=False)] == lines[1:]
    summary = [line for line in err.splitlines() if line.startswith("summary")]
    assert rows.attrs["summary"].splitlines() == summary and len(summary) == 5
    with open(samples_path) as f:
        expected = f.read().splitlines()
    assert expected[0] == ",".join(samples.columns).replace("population_param", "population", 1)
    assert [f"{e:g},{p},{s},{t},{n},{m:.6f}" for e, p, s, t, n, m in
            samples.itertuples(index=False)] == expected[1:]


@pytest.mark.skipif(not batch_has_set(), reason="this quorblet-batch takes no --set")
@pytest.mark.parametrize("settings,params,error", [
    (["population=0"], dict(population=0), ValueError),
    (["death_max=lots"], dict(death_max="lots"), ValueError),
    (["velocity=2@0"], dict(velocity="2@0"), ValueError),
    (["capacity=900@100"], dict(changes=[(100, "capacity", 900)]), ValueError),
    (["population=300", "capacity=250"], dict(population=300, capacity=250), ValueError),
    (["mating_distnce=5"], dict(mating_distnce=5), TypeError),
])
def test_the_message_is_the_batch_runners(settings, params, error):
    args = [a for s in settings for a in ("--set", s)]
    done = subprocess.run([BATCH, "--seed", "1", "--ticks", "1", *args], capture_output=True, text=True)
    assert done.returncode == 2
    line = done.stderr.strip()
    with pytest.raises(error) as e:
        quorblet.World(1, **params)
    # An unknown keyword is named alone, as Python names one; the command
    # line leads with the setting as it does for every --set refused.
    lead = f"--set {settings[-1]}: " if error is TypeError else "--set "
    assert line in (f"quorblet-batch: {lead}{e.value}", f"quorblet-batch: {e.value}")


def test_a_world_file_is_read_first_and_keywords_override_it(folder):
    import os
    path = os.path.join(folder, "w.toml")
    with open(path, "w") as f:
        f.write(batch("--print-world", "--set", "death_max=0.002", "--set", "velocity=0.5@2000")[0])
    from_file = quorblet.World(6, world=path)
    assert from_file.world == "death_max=0.002 velocity=0.5@2000"
    over = quorblet.World(6, death_max=0.003, world=path)
    assert over.world == "death_max=0.003 velocity=0.5@2000"
    frame = quorblet.run(6, ticks=3000, world=path)
    out, err = batch("--seed", 6, "--ticks", 3000, "--no-draw", "--world", path)
    assert [f"{t},{p},{m:.6f}" for t, p, m in frame.itertuples(index=False)] == out.splitlines()[1:]
    with pytest.raises(ValueError, match="no-such.toml"):
        quorblet.World(6, world=os.path.join(folder, "no-such.toml"))
    with open(path, "w") as f:
        f.write("death_max = [\n")
    with pytest.raises(ValueError, match="line"):
        quorblet.World(6, world=path)
    with open(path, "w") as f:
        f.write("a." * 200000 + "b = 1\n")
    with pytest.raises(ValueError, match="line 1 column 200: keys, tables and lists nested more than 100 deep"):
        quorblet.World(6, world=path)
    with pytest.raises(ValueError, match=f"cannot read world file '{folder}': Is a directory"):
        quorblet.World(6, world=folder)


def test_philox_seeds_are_64_bit_in_a_world_a_run_and_a_sweep():
    last = 2**64 - 1
    w = quorblet.World(last, generator="philox")
    assert w.seed == last
    w.run(300)
    frame = quorblet.run(last, ticks=300, generator="philox")
    out, _ = batch("--seed", last, "--ticks", 300, "--no-draw", "--set", "generator=philox")
    assert [f"{t},{p},{m:.6f}" for t, p, m in frame.itertuples(index=False)] == out.splitlines()[1:]
    rows = quorblet.sweep([last, 2**63, 65536], ticks=300, generator="philox")
    assert rows["seed"].dtype == np.uint64
    assert list(rows["seed"]) == [65536, 2**63, last]
    assert rows["population"].iloc[-1] == w.population
    assert quorblet.sweep("65536-65537", ticks=10, generator="philox")["seed"].tolist() == [65536, 65537]
    # The classic world's seeds as they always were.
    assert quorblet.sweep([1, 2], ticks=10)["seed"].dtype == np.int32


@pytest.mark.parametrize("call,message", [
    (lambda: quorblet.World(65536), "seed must be a whole number from 0 to 65535, not 65536"),
    (lambda: quorblet.World(2**64, generator="philox"),
     "seed must be a whole number from 0 to 18446744073709551615, not 18446744073709551616"),
    (lambda: quorblet.World(-1, generator="philox"), "not -1"),
    (lambda: quorblet.sweep("all", generator="philox"), "seeds must be A-B or a comma list"),
    (lambda: quorblet.World(1, generator="mt"), "generator=mt: generator takes classic or philox"),
])
def test_a_seed_past_the_generators_seeds_is_refused(call, message):
    with pytest.raises(ValueError, match=message):
        call()


@pytest.mark.parametrize("every", [1, 50, 75, 1000])
def test_samples_every_so_many_ticks_are_the_batch_runners(folder, every):
    out, _ = batch("--seed", 3, "--ticks", 3000, "--no-draw", "--sample-every", every, "--measure", "variance")
    frame = quorblet.run(3, ticks=3000, measures="variance", sample_every=every)
    assert [f"{t},{p},{m:.6f},{v:.6f}" for t, p, m, v in frame.itertuples(index=False)] == out.splitlines()[1:]
    assert list(frame["tick"]) == list(range(every, 3001, every))
    batch("--seeds", "1-3", "--ticks", 3000, "--no-draw", "--sample-every", every,
          "--samples", f"{folder}/samples.csv")
    _, samples = quorblet.sweep("1-3", ticks=3000, samples=True, sample_every=every)
    with open(f"{folder}/samples.csv") as f:
        expected = f.read().splitlines()
    assert [f"{s},{t},{n},{m:.6f}" for s, t, n, m in samples.itertuples(index=False)] == expected[1:]


def test_a_bad_sample_cadence_raises_value_error():
    for call in (lambda: quorblet.run(1, ticks=10, sample_every=0),
                 lambda: quorblet.sweep([1], ticks=10, sample_every=-3)):
        with pytest.raises(ValueError, match="sample_every"):
            call()
