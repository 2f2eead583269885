"""Under a Python the module is not built for (here virtual environments of
this one, without its numpy and pandas, as a pyenv python3 first on the
PATH would be), the import fails with one line that names the interpreter
the module is built for and the one running."""

import os
import platform
import subprocess
import sys

import pytest

import quorblet
from quorblet import _built_for


@pytest.mark.parametrize("copies", [True, False], ids=["copied", "linked"])
def test_another_interpreter_is_named_in_one_line(folder, copies):
    env_dir = os.path.join(folder, "env")
    subprocess.run([sys.executable, "-m", "venv", "--without-pip", *(["--copies"] if copies else []), env_dir],
                   check=True)
    python = os.path.join(env_dir, "bin", "python3")
    package = os.path.dirname(os.path.dirname(quorblet.__file__))
    done = subprocess.run([python, "-c", "import quorblet"], capture_output=True, text=True, check=False,
                          env={**os.environ, "PYTHONPATH": package})
    assert done.returncode == 1
    last = done.stderr.strip().splitlines()[-1]
    assert last.startswith(f"ImportError: quorblet is built for {_built_for.INTERPRETER} (Python "
                           f"{_built_for.VERSION}), not for {python} (Python {platform.python_version()}, "
                           f"a virtual environment): run it with {_built_for.INTERPRETER} ("), last
    assert "numpy" in last and "initialization failed" not in done.stderr


def test_the_module_knows_the_interpreter_it_is_built_for():
    assert os.path.realpath(_built_for.INTERPRETER) == os.path.realpath(sys.executable)
    assert _built_for.VERSION == platform.python_version()
