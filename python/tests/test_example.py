"""The notebook-style example in docs/ runs as it stands and shows
what it says it shows."""

import os
import re
import subprocess
import sys

from conftest import SOURCE_DIR, read_png_rgb


def test_the_example_runs_and_saves_its_picture(folder):
    script = os.path.join(SOURCE_DIR, "docs", "python-example.py")
    done = subprocess.run([sys.executable, script, folder], capture_output=True, text=True,
                          check=False, cwd=folder)
    assert done.returncode == 0, done.stderr
    out = done.stdout
    assert "full 11453 - 152 samples" in out
    assert "<quorblet.World seed 4242 tick 1800 population 164>" in out
    # Selection raises the mean strength, faster with assortative mating;
    # with neither it stays near its start, 4.5.
    means = {(int(m), float(d)): float(v) for m, d, v in
             re.findall(r"mating_exponent=(\d+) death_max=([\d.]+): mean strength ([\d.]+)", out)}
    assert len(means) == 4, out
    assert 4.3 < means[0, 0] < 4.7 and 4.3 < means[8, 0] < 4.7
    assert means[8, 0.001] > means[0, 0.001] > 5.5
    rgb = read_png_rgb(os.path.join(folder, "world-4242-1800.png"))
    assert rgb.shape == (480, 640, 3)
    assert os.listdir(folder) == ["world-4242-1800.png"]
