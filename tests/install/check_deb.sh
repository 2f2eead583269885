#!/usr/bin/env bash
# Makes the Debian package with `cpack -G DEB` into a temporary folder and
# checks it: named quorblet_VERSION_ARCH.deb, section science, a maintainer,
# runtime dependencies found (the C library, libpng and, with the window, SDL),
# Debian's python3, numpy and pandas recommended with the Python module, and
# under /usr exactly the files an install holds.
# Usage: check_deb.sh BUILD_DIR VERSION MAN_PAGES PROGRAM...
# Exits 77 (skipped) without dpkg-shlibdeps, which is in dpkg-dev.
set -euo pipefail
build=$1 version=$2 man_pages=$3
shift 3
programs=("$@")
# The folder of a system install's Python modules.
python_dir=lib/python3/dist-packages
source "$(dirname "$0")/expected_files.sh"

fail() {
  echo "package check: $*" >&2
  exit 1
}
if ! command -v dpkg-shlibdeps >/dev/null; then
  echo "package check: skipped, no dpkg-shlibdeps (apt-get install dpkg-dev)"
  exit 77
fi

# CPackDeb runs file on every program it packs.
command -v file >/dev/null || fail "no file program, which cpack -G DEB needs (scripts/setup.sh installs it)"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/log" 2>&1 \
  || { cat "$out/log" >&2; fail "cpack -G DEB failed"; }

# The architecture: the build machine's, or a cross build's QUORBLET_DEB_ARCH.
arch=${QUORBLET_DEB_ARCH:-$(dpkg --print-architecture)}
deb="$out/quorblet_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(cd "$out" && ls ./*.deb 2>/dev/null)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorblet ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "architecture '$(field Architecture)'"
[ "$(field Section)" = science ] || fail "section '$(field Section)'"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "maintainer '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
needed=(libc6 libpng16-16 libstdc++6)
[[ " ${programs[*]} " == *" quorblet "* ]] && needed+=(libsdl2-2.0-0)
for lib in "${needed[@]}"; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done

# The Python module asks for the interpreter it was built for and its libraries.
if [ -n "${QUORBLET_PYTHON_MODULE:-}" ]; then
  recommends=$(field Recommends)
  for pkg in "python3 (>= $QUORBLET_PYTHON_VERSION)" python3-numpy python3-pandas; do
    [[ ", $recommends," == *", $pkg,"* ]] || fail "Recommends lacks $pkg: $recommends"
  done
fi

actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort)
expected=$(quorblet_expected_files | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the package's files differ from the expected ones (< expected, > packaged)"
fi
echo "$(basename "$deb"): Depends: $depends"
