# Shared by scripts/run and scripts/test: install the Debian packages the
# build needs when they are missing (with sudo when not root), and build.
# Sourced, not run.

quorblet_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

quorblet_need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq >&2 || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
}

quorblet_build_packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                         libsdl2-dev libpng-dev libcli11-dev libgif-dev libtomlplusplus-dev help2man)
# The Python module (built with pybind11 for Debian's python3) and its tests.
# matplotlib draws quorblet.report's figures; Dask distributed runs a sweep on a
# cluster's workers (its tests start a LocalCluster of their own).
quorblet_python_packages=(python3-dev pybind11-dev python3-numpy python3-pandas python3-pytest python3-matplotlib
                          python3-distributed)
# Installing and packaging, as docs/install.md does them and the install and package
# checks try them: the desktop entry's validator, dpkg-shlibdeps (dpkg-dev)
# and file, which `cpack -G DEB` runs for the package's dependencies, and man
# to read the man pages.
quorblet_install_check_packages=(desktop-file-utils dpkg-dev file man-db)
# The cluster test: a single-node Slurm cluster and its authentication
# daemon, started by the test itself.
quorblet_cluster_test_packages=(slurm-wlm munge)
# The generator's statistical check: a few of dieharder's tests on Philox's
# raw words.
quorblet_generator_test_packages=(dieharder)

# The house style's formatter (scripts/format and the format test).
quorblet_format_packages=(clang-format)

# The readers' fuzz targets (scripts/fuzz): Debian's clang and its runtime
# libraries, libFuzzer and the sanitizers among them.
quorblet_fuzz_packages=(clang libclang-rt-14-dev)

# What the cross build for 64-bit ARM needs: the cross compiler, the user
# emulator and the target's libraries from Debian's arm64 multiarch packages
# (the architecture is added to the package manager once).
quorblet_arm64_packages=(cmake make pkg-config g++-aarch64-linux-gnu qemu-user
                         libgtest-dev:arm64 libpng-dev:arm64 libgif-dev:arm64 libcli11-dev
                         libtomlplusplus-dev)

quorblet_need_arm64() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
      sudo="sudo"
    fi
    echo "Adding the arm64 architecture to the package manager" >&2
    $sudo dpkg --add-architecture arm64
    $sudo apt-get update -qq >&2 || true
  fi
  quorblet_need_packages "${quorblet_arm64_packages[@]}"
}

# quorblet_build DIR [cmake options...]
quorblet_build() {
  local dir="$1"
  shift
  cmake -S "$quorblet_root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# The web page (scripts/web): Debian's emscripten, dpkg-dev for apt-get
# source, and the native libraries' development packages, whose source
# packages the page's libraries are built from (the same versions, so the
# same bytes). Its checks drive Debian's Chromium through chromium-driver.
quorblet_web_packages=(emscripten dpkg-dev cmake make g++ python3 zlib1g-dev libpng-dev libgif-dev)
quorblet_web_check_packages=(chromium chromium-driver python3-selenium python3-pil)

# apt-get source needs deb-src entries: one beside each of the machine's
# Debian binary sources (the same addresses, suites and components), in a
# file of our own, unless some are there already.
quorblet_need_deb_src() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' "${lists[@]}"; then
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Adding deb-src entries beside Debian's binary sources (for apt-get source)" >&2
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    case "$f" in */quorblet-deb-src.sources) continue ;; esac
    grep -q 'debian' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done | $sudo tee /etc/apt/sources.list.d/quorblet-deb-src.sources >/dev/null
  local one_line
  one_line=$(grep -hsE '^[[:space:]]*deb[[:space:]].*debian' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
               | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' || true)
  if [ -n "$one_line" ]; then
    echo "$one_line" | $sudo tee /etc/apt/sources.list.d/quorblet-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq >&2 || true
}
