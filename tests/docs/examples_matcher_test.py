#!/usr/bin/env python3
"""The examples test's own parts: how it reads a page, matches what a page
shows against what a command printed, and runs a console example. A matcher
that took anything would let every page drift, so each rule is tried both
ways."""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import examples_test as t  # noqa: E402

failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


# (page shows, standard output, standard error, matches)
CASES = [
    (["a", "b"], ["a", "b"], [], True),
    (["a", "b"], ["a", "c"], [], False),
    (["a"], ["a", "b"], [], False),                      # an unshown line fails
    (["a", "b"], ["a"], [], False),                      # a missing line fails
    (["seed: 1", "row", "ended: ticks 3"], ["row"], ["seed: 1", "ended: ticks 3"], True),
    (["ended: ticks 3", "seed: 1", "row"], ["row"], ["seed: 1", "ended: ticks 3"], False),
    (["row 2", "row 1"], ["row 1", "row 2"], [], False),  # one stream keeps its order
    (["a", "...", "z"], ["a", "m", "n", "z"], [], True),
    (["a", "...", "z"], ["a", "z"], [], True),           # "..." may stand for no lines
    (["a", "...", "z"], ["a", "m", "y"], [], False),
    (["seed: 1", "..."], [], ["seed: 1", "ended: interrupted 14"], True),
    (["job script: /.../parts/x.sh"], ["job script: /tmp/q/parts/x.sh"], [], True),
    (["job script: /.../parts/x.sh"], ["job script: /tmp/q/other/x.sh"], [], False),
    (["trailing  "], ["trailing"], [], True),            # trailing spaces are not seen
]
for n, (shown, out, err, want) in enumerate(CASES):
    check(f"case {n} {shown}", t.shows(shown, out, err), want)

check("split_lines", t.split_lines("a\r\nb\n"), ["a", "b"])
check("split_lines without an end of line", t.split_lines("a\nb"), ["a", "b"])
check("split_lines of nothing", t.split_lines(""), [])

root = tempfile.mkdtemp(prefix="quorblet-examples-self-test-")
try:
    page = os.path.join(root, "page.md")
    with open(page, "w") as f:
        f.write("\n".join([
            "# A page",
            "<!-- example: skip (needs a cluster, or two) -->",
            "```console",
            "$ sinfo",
            "```",
            "<!-- example: file w.toml -->",
            "```toml",
            "velocity = 2",
            "```",
            "```console",
            "$ cat w.toml \\",
            "    | tr a-z A-Z",
            "VELOCITY = 2",
            "$ echo done",
            "```",
            "<!-- example: continued, window, stopped after 2.5 s -->",
            "```sh",
            "true",
            "```",
            "```",
            "bare",
            "```",
            "    quorblet-batch --seed 1",
            "![gone](gone.png)",
            "",
        ]))
    problems = []
    examples = t.read_page(page, "page.md", problems)
    check("examples read", [(e.language, e.line) for e in examples], [("console", 3), ("toml", 7), ("console", 10), ("sh", 17)])
    check("a skip's reason, commas and all", examples[0].skip, "needs a cluster, or two")
    check("a file", examples[1].file, "w.toml")
    check("notes", (examples[3].continued, examples[3].window, examples[3].stop_after), (True, True, 2.5))
    check("the problems of the page", [p.split(":", 2)[1] for p in problems], ["20", "23"])
    check("a command over two lines", t.parse_console(examples[2]),
          [("cat w.toml \\\n    | tr a-z A-Z", ["VELOCITY = 2"]), ("echo done", [])])

    # Links: a page and a heading that are there, and two that are not.
    with open(os.path.join(root, "other.md"), "w") as f:
        f.write("# Other\n\n## The `--seeds` option, again\n\n## Twice\n\n## Twice\n\n```sh\n# not a heading\n```\n")
    check("anchors", sorted(t.anchors(os.path.join(root, "other.md"))),
          ["other", "the---seeds-option-again", "twice", "twice-1"])
    with open(os.path.join(root, "links.md"), "w") as f:
        f.write("[over\ntwo lines](other.md#twice-1) [no](gone.md) [no heading](other.md#not-a-heading)\n")
    link_problems = []
    t.check_links(root, ["links.md"], link_problems)
    check("the links' problems", [p.split(": ", 1)[1] for p in link_problems],
          ["links to gone.md, which is not there", "links to other.md#not-a-heading, a heading its page does not have"])

    # Run through the runner: the file lands beside the example after it.
    class Args:
        bin = root
        python = ""
    runner = t.Runner(Args(), root, {})
    results, _ = runner.run_chain(examples[1:3])
    check("a file and the example beside it", [r[1] for r in results], [[], []])

    # A failing command, and a shown line that is not printed, are reported.
    bad = t.Example("page.md", 1, "console", "$ echo one\ntwo\n$ false\n$ echo after\n", [])
    found = runner.run_chain([bad])[0][0][1]
    check("faults found", len(found), 2)
    check("the shown line that was not printed", "the page shows" in found[0], True)
    check("the status", "ended with status 1" in found[1], True)
    check("what runs inside the folder stays there", sorted(os.listdir(root)), ["links.md", "other.md", "page.md"])
finally:
    shutil.rmtree(root, ignore_errors=True)

for failure in failures:
    print("FAILED " + failure)
print(f"{len(CASES)} matching cases and the page reader: {len(failures)} failed")
sys.exit(1 if failures else 0)
