"""Ctrl-C in a long run or sweep raises KeyboardInterrupt at the end of the
tick, and the world stays usable: run on, it is the world never stopped."""

import os
import signal
import threading

import numpy as np
import pandas  # noqa: F401 (imported here, so that no signal lands in its import)
import pytest

import quorblet


def interrupt_after(seconds):
    """SIGINT to this process, as Ctrl-C sends it, a little later."""
    timer = threading.Timer(seconds, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    return timer


# A world with no deaths and room for everyone runs for ever; so does one
# that died out at once (selection kills everyone), its records still moving.
@pytest.mark.parametrize("params", [dict(death_max=0, capacity=32767, population=50),
                                    dict(death_max=1, death_min=1)])
def test_ctrl_c_stops_a_world_at_the_end_of_a_tick_and_it_runs_on(params):
    w = quorblet.World(3, **params)
    timer = interrupt_after(0.3)
    with pytest.raises(KeyboardInterrupt):
        w.run(10 ** 9)
    timer.join()
    stopped_at = w.tick
    assert 0 < stopped_at < 10 ** 9
    target = stopped_at + 150
    assert w.run(target) is None
    fresh = quorblet.World(3, **params)
    fresh.run(target)
    assert all(np.array_equal(a, b) for a, b in zip(w.creatures().values(), fresh.creatures().values()))
    assert np.array_equal(w.samples()["population"], fresh.samples()["population"])


def test_ctrl_c_stops_run_and_the_next_call_goes_on():
    timer = interrupt_after(0.3)
    with pytest.raises(KeyboardInterrupt):
        quorblet.run(3, ticks=2 ** 31 - 1, death_max=0, capacity=32767, population=50)
    timer.join()
    assert quorblet.run(1, ticks=75).attrs["end"] == "ticks 75"


def test_ctrl_c_stops_a_sweep_and_its_runs_in_progress():
    # Every seed of a world that runs for ever, on two threads: only stopping
    # the runs in progress ends it.
    timer = interrupt_after(0.5)
    with pytest.raises(KeyboardInterrupt):
        quorblet.sweep("all", ticks=2 ** 31 - 1, jobs=2, death_max=0, capacity=32767, population=20)
    timer.join()
    rows = quorblet.sweep([1, 2], ticks=300)
    assert list(rows.seed) == [1, 2]


def test_other_threads_run_meanwhile_but_do_not_touch_the_running_world():
    w = quorblet.World(3, death_max=0, capacity=32767, population=50)
    seen = {}

    def look():
        try:
            w.creatures()
        except RuntimeError as e:
            seen["error"] = str(e)
        os.kill(os.getpid(), signal.SIGINT)

    timer = threading.Timer(0.3, look)
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        w.run(10 ** 9)
    timer.join()
    assert seen["error"] == "this World is running in another thread"
    assert len(w.creatures()["slot"]) > 0  # its own again once stopped
