# The files an install of QUORBLET holds, relative to its prefix, sorted.
# Sourced by the install and package checks, after they set `programs` (the
# programs built) and `man_pages` (ON when the man pages were made).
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
}
