# The files an install of QUORBLET holds, relative to its prefix, sorted.
# Sourced by the install and package checks, after they set `programs` (the
# programs built), `man_pages` (ON when the man pages were made) and
# `python_dir` (where the Python module goes, relative to the prefix).
# QUORBLET_PYTHON_MODULE names the module's compiled file when it is built.
quorblet_expected_files() {
  local p size
  for p in "${programs[@]}"; do
    echo "bin/$p"
    [ "$man_pages" = ON ] && echo "share/man/man1/$p.1.gz"
  done
  if [[ " ${programs[*]} " == *" quorblet "* ]]; then
    echo "share/applications/quorblet.desktop"
    for size in 16 32 48 64 128 256; do
      echo "share/icons/hicolor/${size}x${size}/apps/quorblet.png"
    done
  fi
  if [ -n "${QUORBLET_PYTHON_MODULE:-}" ]; then
    echo "$python_dir/quorblet/__init__.py"
    echo "$python_dir/quorblet/_built_for.py"
    echo "$python_dir/quorblet/_cluster.py"
    echo "$python_dir/quorblet/_interpreter.py"
    echo "$python_dir/quorblet/_report.py"
    echo "$python_dir/quorblet/$QUORBLET_PYTHON_MODULE"
  fi
}
