#!/usr/bin/env bash
# Installs the build into a temporary prefix with `cmake --install` and checks
# what arrived: exactly the programs, the desktop entry, its icons at every
# size, the man pages and the Python module (no tests, benchmarks or build
# tools); the installed programs run from PATH without a display, the module
# from Debian's python3; the desktop entry validates.
# Usage: check_install.sh BUILD_DIR VERSION MAN_PAGES PROGRAM...
set -euo pipefail
build=$1 version=$2 man_pages=$3
shift 3
programs=("$@")
# Python's own folder under any prefix but /usr.
python_dir=lib/python${QUORBLET_PYTHON_VERSION:-3}/dist-packages
source "$(dirname "$0")/expected_files.sh"

fail() {
  echo "install check: $*" >&2
  exit 1
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 \
  || { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(quorblet_expected_files | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the installed files differ from the expected ones (< expected, > installed)"
fi

# The programs from PATH, with no display to reach (through the emulator
# named by QUORBLET_EMULATOR, in a cross build).
read -r -a emulator <<<"${QUORBLET_EMULATOR:-}"
run() {
  local program
  program=$(PATH="$prefix/bin" command -v "$1") || fail "$1 is not on PATH"
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY PATH="$prefix/bin:$PATH" ${emulator[@]+"${emulator[@]}"} \
    "$program" "$@"
}
for p in "${programs[@]}"; do
  out=$(run "$p" --version) || fail "$p --version failed"
  [ "$out" = "$p $version" ] || fail "$p --version printed '$out', not '$p $version'"
done
if [[ " ${programs[*]} " == *" quorblet-batch "* ]]; then
  out=$(run quorblet-batch --seed 1 --ticks 75 2>"$prefix/err") || fail "quorblet-batch run failed"
  want=$'tick,population,mean_strength\n75,196,4.658163'
  [ "$out" = "$want" ] || fail "quorblet-batch --seed 1 --ticks 75 printed '$out'"
  [ "$(tail -n 1 "$prefix/err")" = "ended: ticks 75" ] || fail "quorblet-batch ended: $(cat "$prefix/err")"
fi

# The Python module: Debian's python3 imports it from the install, not the
# build, and runs a world as the batch runner does.
if [ -n "${QUORBLET_PYTHON_MODULE:-}" ]; then
  out=$(cd "$prefix" && env PYTHONPATH="$prefix/$python_dir" PYTHONDONTWRITEBYTECODE=1 \
        "${QUORBLET_PYTHON:-/usr/bin/python3}" -c '
import sys, quorblet
assert quorblet.__file__.startswith(sys.argv[1]), quorblet.__file__
frame = quorblet.run(1, ticks=75)
t, p, m = frame.iloc[0]
end = frame.attrs["end"]
print(f"{quorblet.__version__} {t:.0f},{p:.0f},{m:.6f} {end}")' "$prefix") \
    || fail "the installed Python module does not run"
  [ "$out" = "$version 75,196,4.658163 ticks 75" ] || fail "the Python module printed '$out'"
fi

# Icons: PNG, RGBA, of the size their folder names.
for f in "$prefix"/share/icons/hicolor/*/apps/quorblet.png; do
  [ -e "$f" ] || continue
  size=$(basename "$(dirname "$(dirname "$f")")")
  read -r -a header <<<"$(od -An -tu1 -w26 -N26 "$f")"
  [ "${header[*]:1:3}" = "80 78 71" ] || fail "$f is not a PNG"
  w=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
  h=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
  [ "${w}x${h}" = "$size" ] || fail "$f is ${w}x${h}"
  [ "${header[25]}" = 6 ] || fail "$f is not RGBA"
done

# Man pages: each names its program and version; quorblet's tells the mouse and keys.
if [ "$man_pages" = ON ]; then
  for p in "${programs[@]}"; do
    page=$(gzip -dc "$prefix/share/man/man1/$p.1.gz")
    upper=$(echo "$p" | tr a-z A-Z)
    grep -q "^\.TH $upper \"1\" .* \"$p $version\"" <<<"$page" || fail "$p.1 has no proper title line"
    grep -q '^\.SH OPTIONS' <<<"$page" || fail "$p.1 lists no options"
  done
  # And read as docs/install.md says, with man (man-db), without a complaint.
  if command -v man >/dev/null; then
    for p in "${programs[@]}"; do
      shown=$(MANPATH="$prefix/share/man" MANWIDTH=80 man --warnings -E UTF-8 "$p" 2>"$prefix.man") \
        || { cat "$prefix.man" >&2; rm -f "$prefix.man"; fail "man $p failed"; }
      [ ! -s "$prefix.man" ] || { cat "$prefix.man" >&2; rm -f "$prefix.man"; fail "man $p complains"; }
      rm -f "$prefix.man"
      grep -q "$p" <<<"$shown" || fail "man $p shows no page of $p"
    done
  fi
  if [[ " ${programs[*]} " == *" quorblet "* ]]; then
    grep -q '^\.SH "MOUSE AND KEYS"' <(gzip -dc "$prefix/share/man/man1/quorblet.1.gz") \
      || fail "quorblet.1 does not describe the mouse and keys"
  fi
fi

desktop="$prefix/share/applications/quorblet.desktop"
if [ -e "$desktop" ] && command -v desktop-file-validate >/dev/null; then
  # Clean: no error, warning or hint (two main categories would list the
  # program twice in some menus).
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate complains: $report"
fi
echo "installed and checked: $(echo "$actual" | wc -l) files"
