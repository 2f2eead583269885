#!/usr/bin/env python3
"""Every example of the documentation runs, and shows what its page says.

Reads README.md, CONTRIBUTING.md, docs/*.md and docs/lessons/*.md, takes each
fenced example and runs it in a temporary folder of its own, with the built
programs first on PATH and the Python module importable:

  ```console   commands after "$ " (a line ending in "\\" goes on to the next);
               the lines under a command are what it prints, standard output
               and standard error as a terminal shows them (either stream may
               run ahead of the other). "..." as a whole line stands for any
               lines, "..." within a line for any text. A command with no
               lines under it is not compared, but must still end with status
               0 (an example that shows a failure says so: "; echo status $?").
  ```sh, ```bash   a script, run with bash -e.
  ```python    a script, run with python3.
  ```pycon     a Python session (">>> "), its outputs compared as doctest does
               (with "..." standing for any text).

Other fences (toml, csv, text) are not run. An HTML comment on the line
before a fence says more, words separated by commas:

  <!-- example: skip (why) -->            not run; the reason is printed
  <!-- example: file NAME -->             the fence's text is written to NAME
  <!-- example: continued -->             runs in the folder of the example
                                          before it on the page, after it (the
                                          example after a file always does)
  <!-- example: window, stopped after 3 s -->
                                          needs the display (a private Xvfb is
                                          started); stopped with SIGTERM after
                                          that long and compared up to there
  <!-- example: stand-in sbatch -->       a stand-in for Slurm's sbatch is on
                                          PATH, handing out job ids 1234, 1235 ...

Also: every picture, page and heading a page links to is there, every page
of docs/ is linked from another, no command is left in an indented block
or a bare fence where it would not be run, and no example changed a page or
a file of docs/.

  examples_test.py --source DIR --bin DIR [--python DIR] [--jobs N] [PAGE...]
"""

import argparse
import concurrent.futures
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RUN_LANGUAGES = {"console", "sh", "bash", "python", "pycon"}
SHOWN_LANGUAGES = {"toml", "csv", "text", "ini", "json", "html"}
MARK = re.compile(r"^\s*<!--\s*example:\s*(.*?)\s*-->\s*$")
FENCE = re.compile(r"^(```+)\s*([A-Za-z0-9_+-]*)(.*)$")
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")  # [text](target), text over lines too
# A command a reader would type, left where it would not run.
LOOSE_COMMAND = re.compile(r"^\s{4,}(\$ |quorblet|python3 |scripts/|build/|cmake |sudo |PYTHONPATH=)")


class Example:
    def __init__(self, page, line, language, text, notes):
        self.page, self.line, self.language, self.text = page, line, language, text
        self.notes = notes
        self.skip = next((n[len("skip"):].strip() for n in notes if n.startswith("skip")), None)
        self.file = next((n[len("file"):].strip() for n in notes if n.startswith("file ")), None)
        self.continued = "continued" in notes
        self.window = "window" in notes
        self.sbatch = "stand-in sbatch" in notes
        stop = next((n for n in notes if n.startswith("stopped after")), None)
        self.stop_after = float(re.search(r"[\d.]+", stop).group()) if stop else None

    def where(self):
        return f"{self.page}:{self.line}"


def read_page(path, name, problems):
    """The examples of one page, in order; what is wrong with its fences goes to problems."""
    examples = []
    lines = open(path, encoding="utf-8").read().split("\n")
    i, notes, in_list = 0, [], False
    while i < len(lines):
        line = lines[i]
        fence = FENCE.match(line)
        mark = MARK.match(line)
        if mark:
            # "skip (why, with commas)" is one note; the others are split at commas.
            words = mark.group(1)
            skip = re.search(r"skip\s*\((.*)\)", words)
            if skip:
                words = words.replace(skip.group(0), "")
            notes = [n.strip() for n in words.split(",") if n.strip()]
            if skip:
                notes.append("skip " + skip.group(1))
            i += 1
            continue
        if fence:
            ticks, language = fence.group(1), fence.group(2).lower()
            start = i + 1
            body = []
            i += 1
            while i < len(lines) and not lines[i].startswith(ticks):
                body.append(lines[i])
                i += 1
            if i == len(lines):
                problems.append(f"{name}:{start}: a fence that is never closed")
            text = "\n".join(body) + "\n"
            if language in RUN_LANGUAGES or notes:
                examples.append(Example(name, start, language, text, notes))
            elif language not in SHOWN_LANGUAGES:
                problems.append(f"{name}:{start}: a fence of '{language or 'no language'}': say what it holds "
                                f"(console, sh, python, pycon to run it; {', '.join(sorted(SHOWN_LANGUAGES))} to show it)")
            notes = []
            i += 1
            continue
        if line.strip():
            notes = []
        if LOOSE_COMMAND.match(line) and not in_list:
            problems.append(f"{name}:{i + 1}: a command outside a fence, never run: {line.strip()}")
        in_list = bool(re.match(r"^\s*([-*]|\d+\.)\s", line)) or (in_list and line.startswith(" "))
        i += 1
    return examples


def prose(path):
    """The text of a page outside its fences, fenced lines blanked (so that
    offsets still give line numbers)."""
    out, fence = [], None
    for line in open(path, encoding="utf-8").read().split("\n"):
        match = FENCE.match(line)
        if fence is None and match:
            fence = match.group(1)
            out.append("")
        elif fence is not None:
            if line.startswith(fence):
                fence = None
            out.append("")
        else:
            out.append(line)
    return "\n".join(out)


def anchors(path):
    """The anchors of a page's headings, as GitHub makes them."""
    found, seen = set(), {}
    for heading in re.findall(r"^#+\s+(.*?)\s*$", prose(path), re.M):
        slug = re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")
        found.add(f"{slug}-{seen[slug]}" if slug in seen else slug)
        seen[slug] = seen.get(slug, 0) + 1
    return found


def check_links(source, pages, problems, orphans=True):
    """Every page and picture a page links to is there, every anchor is a
    heading of its page, and every page of docs/ is linked from another."""
    linked = set()
    for page in pages:
        path = os.path.join(source, page)
        text = prose(path)
        for match in LINK.finditer(text):
            target = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            if re.match(r"^[a-z]+:", target):
                continue
            file, _, fragment = target.partition("#")
            local = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
            if not os.path.exists(local):
                problems.append(f"{page}:{line}: links to {target}, which is not there")
                continue
            if local != path:
                linked.add(local)
            if fragment and local.endswith(".md") and fragment not in anchors(local):
                problems.append(f"{page}:{line}: links to {target}, a heading its page does not have")
    for page in pages if orphans else []:
        path = os.path.normpath(os.path.join(source, page))
        if page.startswith("docs") and path not in linked:
            problems.append(f"{page}: no other page links to it")


# ---- console examples -------------------------------------------------------

def parse_console(example):
    """[(command, [expected lines])] of a console block."""
    commands = []
    lines = example.text.rstrip("\n").split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("$ "):
            command = line[2:]
            while command.endswith("\\") and i + 1 < len(lines):
                i += 1
                command += "\n" + lines[i]
            commands.append((command, []))
        elif commands:
            commands[-1][1].append(line)
        else:
            raise ValueError(f"{example.where()}: output before the first command: {line!r}")
        i += 1
    return commands


def line_matches(expected, actual):
    if "..." not in expected:
        return expected.rstrip() == actual.rstrip()
    pattern = ".*".join(re.escape(part) for part in expected.rstrip().split("..."))
    return re.fullmatch(pattern, actual.rstrip()) is not None


def shows(expected, out, err):
    """Whether the expected lines are the two streams' lines woven together
    (each stream in its order), "..." lines standing for any lines of either."""
    memo = {}

    def match(i, j, k):
        key = (i, j, k)
        if key in memo:
            return memo[key]
        if i == len(expected):
            result = j == len(out) and k == len(err)
        elif expected[i].strip() == "...":
            result = (match(i + 1, j, k) or (j < len(out) and match(i, j + 1, k))
                      or (k < len(err) and match(i, j, k + 1)))
        else:
            result = ((j < len(out) and line_matches(expected[i], out[j]) and match(i + 1, j + 1, k))
                      or (k < len(err) and line_matches(expected[i], err[k]) and match(i + 1, j, k + 1)))
        memo[key] = result
        return result

    sys.setrecursionlimit(max(10000, 4 * (len(expected) + len(out) + len(err))))
    return match(0, 0, 0)


def split_lines(text):
    text = text.replace("\r\n", "\n")
    return text.split("\n")[:-1] if text.endswith("\n") else (text.split("\n") if text else [])


# ---- running ------------------------------------------------------------------

def run_process(argv, folder, env, stdin_text, stop_after, limit=300):
    """Runs argv in folder: (status, stdout, stderr, stopped). Stopped after
    stop_after seconds (SIGTERM to its process group, SIGKILL 10 s later),
    killed after limit seconds as a fault."""
    process = subprocess.Popen(argv, cwd=folder, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    if stdin_text is not None:
        process.stdin.write(stdin_text.encode())
    process.stdin.close()
    out, err = bytearray(), bytearray()
    streams = {process.stdout.fileno(): out, process.stderr.fileno(): err}
    begun = time.monotonic()
    stopped, termed_at = False, None
    while streams:
        now = time.monotonic()
        if stop_after is not None and termed_at is None and now - begun >= stop_after:
            stopped, termed_at = True, now
            os.killpg(process.pid, signal.SIGTERM)
        if termed_at is not None and now - termed_at > 10 or now - begun > limit:
            os.killpg(process.pid, signal.SIGKILL)
            if now - begun > limit:
                err += f"\n(the test killed it after {limit} s)\n".encode()
        ready, _, _ = select.select(list(streams), [], [], 0.05)
        for fd in ready:
            chunk = os.read(fd, 65536)
            if chunk:
                streams[fd] += chunk
            else:
                del streams[fd]
    status = process.wait()
    return status, out.decode(errors="replace"), err.decode(errors="replace"), stopped


def run_console(example, folder, env):
    commands = parse_console(example)
    token = f"@@example-{os.getpid()}-{time.monotonic_ns()}"
    script = ["cd " + shlex_quote(folder)]
    for n, (command, _) in enumerate(commands):
        script.append(command)
        script.append(f"__status=$?; printf '\\n{token} %d %d@@\\n' {n} $__status; printf '\\n{token} %d@@\\n' {n} >&2")
    _, out, err, stopped = run_process(["bash", "--noprofile", "--norc"], folder, env, "\n".join(script) + "\n",
                                       example.stop_after)
    outs = re.split(re.escape("\n" + token) + r" \d+ (-?\d+)@@\n", out)
    errs = re.split(re.escape("\n" + token) + r" \d+@@\n", err)
    statuses = [int(s) for s in outs[1::2]]
    outs = outs[0::2]
    failures = []
    for n, (command, expected) in enumerate(commands):
        if n >= len(outs) or n >= len(errs):
            failures.append(f"$ {command}\n  never ran (the example was stopped before it)")
            break
        last_stopped = stopped and n == len(statuses)
        if n < len(statuses) and statuses[n] != 0:
            failures.append(f"$ {command}\n  ended with status {statuses[n]}\n"
                            f"  its standard error:\n{indent(errs[n])}")
            continue
        if expected and not shows(expected, split_lines(outs[n]), split_lines(errs[n])):
            failures.append(f"$ {command}\n  the page shows:\n{indent(chr(10).join(expected))}\n"
                            f"  it printed on standard output:\n{indent(outs[n])}\n"
                            f"  and on standard error:\n{indent(errs[n])}")
        if last_stopped:
            break
    if not stopped and len(statuses) < len(commands):
        failures.append(f"the shell ended after {len(statuses)} of {len(commands)} commands:\n{indent(err)}")
    return failures


def run_script(example, folder, env):
    if example.language == "python":
        argv = [sys.executable, "-"]
    else:
        argv = ["bash", "--noprofile", "--norc", "-e", "-s"]
    status, out, err, stopped = run_process(argv, folder, env, example.text, example.stop_after)
    if status != 0 and not stopped:
        return [f"ended with status {status}\n  standard output:\n{indent(out)}\n  standard error:\n{indent(err)}"]
    return []


PYCON_RUNNER = r"""
import doctest, sys
text = sys.stdin.read()
test = doctest.DocTestParser().get_doctest(text, {"__name__": "__main__"}, "example", "example", 0)
runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
runner.run(test, out=sys.stdout.write)
sys.exit(1 if runner.failures else 0)
"""


def run_pycon(example, folder, env):
    status, out, err, _ = run_process([sys.executable, "-c", PYCON_RUNNER], folder, env, example.text, None)
    if status != 0:
        return [f"the session did not go as the page shows:\n{indent(out)}" + (f"\n{indent(err)}" if err.strip() else "")]
    return []


def indent(text):
    return "\n".join("    | " + line for line in text.rstrip("\n").split("\n")) if text.strip() else "    | (nothing)"


def shlex_quote(text):
    return "'" + text.replace("'", "'\\''") + "'"


STAND_IN_SBATCH = """#!/bin/sh
# A stand-in for Slurm's sbatch: takes the job, hands out the next job id.
count_file="$(dirname "$0")/sbatch-count"
n=$(cat "$count_file" 2>/dev/null || echo 1233)
n=$((n + 1))
echo "$n" > "$count_file"
echo "$n"
"""


class Runner:
    def __init__(self, args, root, display_env):
        self.args, self.root, self.display_env = args, root, display_env

    def environment(self, base, sbatch):
        env = dict(os.environ)
        # The built programs first, then the python3 the module is for.
        paths = [self.args.bin, os.path.dirname(sys.executable)]
        if sbatch:
            tools = os.path.join(base, "tools")
            os.makedirs(tools, exist_ok=True)
            stand_in = os.path.join(tools, "sbatch")
            with open(stand_in, "w") as f:
                f.write(STAND_IN_SBATCH)
            os.chmod(stand_in, 0o755)
            paths.insert(0, tools)
        env["PATH"] = os.pathsep.join(paths + [env.get("PATH", "/usr/bin:/bin")])
        if self.args.python:
            env["PYTHONPATH"] = os.pathsep.join([self.args.python] + ([env["PYTHONPATH"]] if env.get("PYTHONPATH") else []))
        env["PYTHONDONTWRITEBYTECODE"] = "1"
        env["MPLBACKEND"] = "Agg"
        env["TMPDIR"] = os.path.join(base, "tmp")
        os.makedirs(env["TMPDIR"], exist_ok=True)
        env["HOME"] = os.path.join(base, "home")
        os.makedirs(env["HOME"], exist_ok=True)
        env.pop("DISPLAY", None)
        env.update(self.display_env)
        env["LC_ALL"] = "C.UTF-8"
        # Under the leak checker, no table of the suppressions used on
        # standard error at the end: the pages show what a user sees.
        if env.get("LSAN_OPTIONS"):
            env["LSAN_OPTIONS"] += ":print_suppressions=0"
        return env

    def why_skipped(self, example):
        if example.skip is not None:
            return example.skip or "marked to skip"
        if example.window and not self.display_env:
            return "needs a display, and Xvfb is not here"
        if example.language in ("python", "pycon") and not self.args.python:
            return "no Python module in this build"
        return None

    def run_chain(self, chain):
        """Runs examples that share a folder, in order: ([(example, failures or
        None if skipped, why)], seconds taken)."""
        begun = time.monotonic()
        results = []
        base = tempfile.mkdtemp(prefix="example-", dir=self.root)
        folder = os.path.join(base, "work")
        os.makedirs(folder)
        try:
            broken = False
            for example in chain:
                why = self.why_skipped(example)
                if why is not None or broken:
                    results.append((example, None, why or "the example before it was skipped or failed"))
                    broken = True
                    continue
                if example.file:
                    with open(os.path.join(folder, example.file), "w", encoding="utf-8") as f:
                        f.write(example.text)
                    results.append((example, [], None))
                    continue
                env = self.environment(base, example.sbatch)
                try:
                    if example.language == "console":
                        failures = run_console(example, folder, env)
                    elif example.language == "pycon":
                        failures = run_pycon(example, folder, env)
                    else:
                        failures = run_script(example, folder, env)
                except ValueError as e:
                    failures = [str(e)]
                results.append((example, failures, None))
                broken = broken or bool(failures)
        finally:
            shutil.rmtree(base, ignore_errors=True)
        return results, time.monotonic() - begun


def snapshot(source):
    """The pages and docs/ as they are: {name: (size, modification time)}."""
    names = [n for n in os.listdir(source) if n.endswith(".md")]
    names += [os.path.join("docs", n) for n in os.listdir(os.path.join(source, "docs"))]
    names += [os.path.join("docs", "lessons", n) for n in os.listdir(os.path.join(source, "docs", "lessons"))]
    found = {}
    for name in names:
        info = os.stat(os.path.join(source, name))
        found[name] = (info.st_size, info.st_mtime_ns)
    return found


def start_xvfb():
    """A private X server on loopback: (its process, its display), or (None, why)."""
    if shutil.which("Xvfb") is None:
        return None, "Xvfb is not installed"
    read_end, write_end = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], 0.2)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip():
        process.kill()
        process.wait()
        return None, "Xvfb did not start"
    return process, ":" + number.decode().strip()


def main():
    parser = argparse.ArgumentParser(description="Runs every example of the documentation.")
    parser.add_argument("--source", required=True, help="the project's source folder")
    parser.add_argument("--bin", required=True, help="the folder of the built programs")
    parser.add_argument("--python", default="", help="the folder the Python module imports from")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("pages", nargs="*", help="pages to read (default README.md, CONTRIBUTING.md, docs/*.md)")
    args = parser.parse_args()
    args.bin = os.path.abspath(args.bin)
    if args.python:
        args.python = os.path.abspath(args.python)
        if not os.path.isdir(os.path.join(args.python, "quorblet")):
            args.python = ""

    pages = args.pages or ["README.md", "CONTRIBUTING.md"] + sorted(
        os.path.join("docs", n) for n in os.listdir(os.path.join(args.source, "docs")) if n.endswith(".md")) + sorted(
        os.path.join("docs", "lessons", n) for n in os.listdir(os.path.join(args.source, "docs", "lessons"))
        if n.endswith(".md"))
    problems, chains = [], []
    for page in pages:
        for example in read_page(os.path.join(args.source, page), page, problems):
            if (example.continued or (chains and chains[-1][-1].file)) and chains and chains[-1][-1].page == page:
                chains[-1].append(example)
            else:
                chains.append([example])

    check_links(args.source, pages, problems, orphans=not args.pages)
    before = snapshot(args.source)
    xvfb, display = (None, None)
    display_env = {}
    if any(e.window for chain in chains for e in chain):
        xvfb, display = start_xvfb()
        if xvfb is not None:
            display_env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy"}
        else:
            print(f"no display for the window's examples: {display}")
    root = tempfile.mkdtemp(prefix="quorblet-examples-")
    failed = ran = skipped = 0
    times = []
    try:
        runner = Runner(args, root, display_env)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for results, seconds in pool.map(runner.run_chain, chains):
                times.append((seconds, results[0][0].where()))
                for example, failures, why in results:
                    if failures is None:
                        skipped += 1
                        print(f"skipped {example.where()} ({example.language}): {why}")
                    elif failures:
                        failed += 1
                        print(f"FAILED {example.where()} ({example.language}):")
                        for failure in failures:
                            print("  " + failure.replace("\n", "\n  "))
                    else:
                        ran += 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
        if xvfb is not None:
            xvfb.terminate()
            try:
                xvfb.wait(10)
            except subprocess.TimeoutExpired:
                xvfb.kill()
                xvfb.wait()
    after = snapshot(args.source)
    for name in sorted(set(before) | set(after)):
        if before.get(name) != after.get(name):
            problems.append(f"{name}: an example changed it (examples write into their own folder)")
    for problem in problems:
        print("FAILED " + problem)
    print("slowest: " + ", ".join(f"{where} {seconds:.1f} s" for seconds, where in sorted(times, reverse=True)[:4]))
    print(f"{ran} examples ran as their pages show, {failed} failed, {skipped} skipped, "
          f"{len(problems)} problems with the pages")
    return 1 if failed or problems else 0


if __name__ == "__main__":
    sys.exit(main())
