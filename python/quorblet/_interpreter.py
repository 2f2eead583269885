"""Which Python the compiled part of the module is for: when it cannot be
loaded under another one (a pyenv python3 first on the PATH, a virtual
environment without Debian's numpy), one line that names both."""

import os
import platform
import sys


def other_interpreter(error):
    """The ImportError to raise for `error`, the failed load of the compiled
    part, when this interpreter is not the one it is built for; None when it
    is (then `error` is the one to raise)."""
    try:
        from ._built_for import INTERPRETER, VERSION
    except ImportError:
        return None
    running = platform.python_version()
    same = (os.path.realpath(sys.executable) == os.path.realpath(INTERPRETER) and running == VERSION
            and sys.prefix == sys.base_prefix)
    if same:
        return None
    cause = error.__cause__ if error.__cause__ is not None else error
    return ImportError(f"quorblet is built for {INTERPRETER} (Python {VERSION}), not for {sys.executable} "
                       f"(Python {running}{', a virtual environment' if sys.prefix != sys.base_prefix else ''})"
                       f": run it with {INTERPRETER} ({type(cause).__name__}: {cause})")
