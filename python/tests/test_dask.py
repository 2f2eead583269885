"""A sweep on a Dask cluster: a LocalCluster of worker processes of the
test's own, on loopback, stopped at the end. Its tables are the local
sweep's exactly, also when a worker is killed during the sweep; the report
draws a sweep's samples."""

import os
import signal
import threading
import time

import pytest

import quorblet

distributed = pytest.importorskip("distributed")
import dask  # noqa: E402


@pytest.fixture
def client(folder):
    with dask.config.set({"temporary-directory": folder, "distributed.worker.daemon": False}):
        cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                           dashboard_address=None, local_directory=folder, silence_logs=50)
        c = distributed.Client(cluster)
        try:
            yield c
        finally:
            c.close()
            cluster.close()


ARGS = dict(ticks=20000, vary={"mating_exponent": [0, 8]}, samples=True, measures=["variance", "died_out"])


# Runs that fill the table before the first sample (tick 75) have no samples.
EARLY = dict(ticks=3000, vary={"population": [600, 650]}, samples=True, mature=0, pregnancy=1,
             mating_distance=1)


@pytest.mark.parametrize("seeds,args", [("0-23", ARGS), ("0-19", EARLY), ([], ARGS), ([], dict(ticks=10))])
def test_a_sweep_on_the_cluster_is_the_local_sweep(client, seeds, args):
    got = quorblet.sweep(seeds, jobs=1, client=client, chunk=5, **args)
    local = quorblet.sweep(seeds, **args)
    got, local = (got, local) if args.get("samples") else ((got,), (local,))
    for table, local_table in zip(got, local):
        assert table.equals(local_table)
        assert list(table.columns) == list(local_table.columns)
        assert list(table.dtypes) == list(local_table.dtypes)
    assert got[0].attrs["summary"] == local[0].attrs["summary"]
    if args is EARLY:
        assert local[1].groupby(["population_param", "seed"]).ngroups < len(local[0]), "runs without samples"


def test_a_lost_worker_costs_only_its_chunks(client):
    pids = list(client.run(os.getpid).values())
    killed = []

    def kill_one():
        # Once the workers are busy with the first chunks.
        while not any(client.processing().values()):
            time.sleep(0.01)
        time.sleep(0.2)
        os.kill(pids[0], signal.SIGKILL)
        killed.append(time.monotonic())

    killer = threading.Thread(target=kill_one)
    killer.start()
    rows, samples = quorblet.sweep("0-59", jobs=1, client=client, chunk=3, **ARGS)
    finished = time.monotonic()
    killer.join()
    assert killed and killed[0] < finished, "the worker was killed during the sweep"
    local_rows, local_samples = quorblet.sweep("0-59", **ARGS)
    assert rows.equals(local_rows)
    assert samples.equals(local_samples)


def test_a_bad_value_is_refused_before_anything_is_sent(client):
    with pytest.raises(ValueError):
        quorblet.sweep("0-3", ticks=10, client=client, velocity=-1)
    with pytest.raises(ValueError):
        quorblet.sweep("0-3", ticks=10, client=client, chunk=0)


def test_the_report_is_a_figure_with_a_panel_a_quantity():
    _, samples = quorblet.sweep("0-11", ticks=6000, vary={"mating_exponent": [0, 8]}, samples=True,
                                measures=["variance", "males"])
    figure = quorblet.report(samples)
    titles = [a.get_title() for a in figure.axes if a.get_visible()]
    assert titles == ["population (median, 10-90%)", "mean_strength (median, 10-90%)",
                      "variance (median, 10-90%)", "males (median, 10-90%)",
                      "not yet filled (Kaplan-Meier)", "not yet died out (Kaplan-Meier)"]
    labels = [t.get_text() for t in figure.legends[0].get_texts()]
    assert sorted(labels) == ["mating_exponent=0  n=12, died out 0", "mating_exponent=8  n=12, died out 0"]
    assert figure._repr_png_().startswith(b"\x89PNG")
    assert quorblet.report(samples, band="ci").axes[0].get_title() == "population (mean, 95% interval)"
    with pytest.raises(ValueError):
        quorblet.report(samples, band="sd")


def test_the_reports_interval_is_students_for_few_worlds():
    # Three worlds: the 95 % interval's half is t(2) = 4.303 standard errors, not the normal's 1.96.
    # At the first sample the band lies well inside the populations the worlds reach later.
    _, samples = quorblet.sweep("1-3", ticks=3000, samples=True)
    band = quorblet.report(samples, band="ci").axes[0].collections[0].get_paths()[0].vertices
    by_tick = samples.groupby("tick")["population"]
    tick = 75
    half = 4.3027 * by_tick.std()[tick] / 3 ** 0.5
    low, high = min(y for x, y in band if x == tick), max(y for x, y in band if x == tick)
    assert abs(high - (by_tick.mean()[tick] + half)) < 1e-3
    assert abs(low - (by_tick.mean()[tick] - half)) < 1e-3
