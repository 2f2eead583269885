#!/usr/bin/env python3
"""Every file or folder of the tree that the documentation names in
backquotes exists: a recipe that sends a newcomer to a file that moved is a
wrong recipe. Names are taken as written from the project's root, or, for
the design's short forms (`run/runner.h`), from src/. Placeholders in
capitals (`fuzz/NAME_fuzz.cpp`), build folders and system paths are not
files of the tree."""

import argparse
import os
import re
import sys

ROOTS = ("src/", "tests/", "fuzz/", "scripts/", "bench/", "web/", "python/",
         "tools/", "apps/", "docs/", "packaging/", "cmake/", ".ci/")
SHORT = ("sim/", "run/", "batch/", "cli/", "words/", "output/", "display/",
         "explore/", "platform/", "toolkit/", "record/", "report/")
NAMED = re.compile(r"`([A-Za-z0-9_.][A-Za-z0-9_./-]*)`")
PLACEHOLDER = re.compile(r"[A-Z]{2,}")


def named_paths(text):
    """The tree's paths a page names: (path, as written)."""
    for m in NAMED.finditer(text):
        name = m.group(1)
        if "/" not in name or PLACEHOLDER.search(name.split("/")[-1] + name):
            continue
        if name.startswith(ROOTS):
            yield name, name
        elif name.startswith(SHORT):
            yield "src/" + name, name


def missing(root, pages):
    for page in pages:
        with open(os.path.join(root, page), encoding="utf-8") as f:
            text = f.read()
        for path, written in named_paths(text):
            if not os.path.exists(os.path.join(root, path)):
                yield f"{page}: `{written}` names {path}, which is not in the tree"


def self_check():
    """The reading itself, both ways: a reader that found nothing would pass
    every page."""
    got = list(named_paths("`src/sim/world.h` `run/runner.h` `fuzz/NAME_fuzz.cpp` `build/apps/` `/dev/null` `x`"))
    want = [("src/sim/world.h", "src/sim/world.h"), ("src/run/runner.h", "run/runner.h")]
    return [] if got == want else [f"reading the names: got {got}, want {want}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the project's root")
    root = parser.parse_args().source
    pages = ["README.md", "CONTRIBUTING.md"] + sorted(
        os.path.join("docs", p) for p in os.listdir(os.path.join(root, "docs")) if p.endswith(".md"))
    problems = self_check() + list(missing(root, pages))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
