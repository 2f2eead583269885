#!/usr/bin/python3
"""The generator's stream against numpy's Philox, and through dieharder.

  philox_streams_test.py numpy TOOL [EMULATOR...]
      The words and dice of quorblet-philox-words (TOOL) for several keys
      against numpy.random.Philox(key=K).random_raw() and
      numpy.random.Generator(numpy.random.Philox(key=K)).random().
  philox_streams_test.py dieharder TOOL [EMULATOR...]
      A few of dieharder's tests on the raw words through its standard input
      (-g 200), each p-value held to dieharder's own mark of a failure.
Exits 77 (skipped) when numpy or dieharder is not there.
"""
import re
import shutil
import subprocess
import sys

KEYS = [0, 1, 4242, 65536, 2**63, 12345678901234567890, 2**64 - 1]
WORDS = 5000
# Fast ones (seconds together); each reads a few million words.
DIEHARDER_TESTS = [0, 3, 8, 15, 100]
# dieharder's assessment: FAILED for a p-value below 1e-6 or above 1 - 1e-6.
FAIL_BELOW = 1e-6


def stream(tool, key, form, count):
    out = subprocess.run(tool + ["--key", str(key), "--count", str(count), "--as", form],
                         check=True, capture_output=True, text=True).stdout
    return out.split()


def check_numpy(tool):
    try:
        import numpy as np
    except ImportError:
        print("numpy is not installed: skipped")
        return 77
    wrong = 0
    for key in KEYS:
        ours = [int(w) for w in stream(tool, key, "words", WORDS)]
        theirs = [int(w) for w in np.random.Philox(key=key).random_raw(WORDS)]
        dice = [float.fromhex(d) for d in stream(tool, key, "dice", WORDS)]
        uniform = np.random.Generator(np.random.Philox(key=key)).random(WORDS).tolist()
        for name, a, b in (("word", ours, theirs), ("dice", dice, uniform)):
            for i, (x, y) in enumerate(zip(a, b)):
                if x != y:
                    print(f"key {key}: {name} {i} is {x!r}, numpy's {y!r}")
                    wrong += 1
                    break
            if len(a) != len(b):
                print(f"key {key}: {len(a)} {name}s, numpy {len(b)}")
                wrong += 1
    print(f"{len(KEYS)} keys, {WORDS} words and dice each: {wrong} differ")
    return 1 if wrong else 0


def check_dieharder(tool):
    if shutil.which("dieharder") is None:
        print("dieharder is not installed: skipped")
        return 77
    wrong = 0
    for test in DIEHARDER_TESTS:
        feed = subprocess.Popen(tool + ["--key", "4242"], stdout=subprocess.PIPE)
        out = subprocess.run(["dieharder", "-g", "200", "-d", str(test)], stdin=feed.stdout,
                             capture_output=True, text=True).stdout
        feed.stdout.close()
        feed.kill()
        feed.wait()
        # "   diehard_birthdays|   0|       100|     100|0.68867609|  PASSED"
        rows = re.findall(r"^\s*(\w+)\|\s*\d+\|\s*\d+\|\s*\d+\|\s*([0-9.]+)\|\s*(\w+)", out, re.M)
        if not rows:
            print(f"dieharder -d {test} gave no result:\n{out}")
            wrong += 1
        for name, p, assessment in rows:
            p = float(p)
            failed = p < FAIL_BELOW or p > 1 - FAIL_BELOW
            print(f"{name}: p = {p:.8f} ({assessment})")
            if failed or assessment == "FAILED":
                wrong += 1
    return 1 if wrong else 0


def main():
    what, tool = sys.argv[1], sys.argv[3:] + [sys.argv[2]]
    return check_numpy(tool) if what == "numpy" else check_dieharder(tool)


if __name__ == "__main__":
    sys.exit(main())
