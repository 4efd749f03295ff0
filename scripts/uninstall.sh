#!/usr/bin/env bash
# uninstall.sh MANIFEST [DESTDIR]: removes what one `make install` put on the
# machine: exactly the files named in the install manifest that cmake wrote
# (paths without DESTDIR, so the same DESTDIR must be given again), then the
# package's own doc directories if they are left empty. Directories shared with other programs
# (bin, man1) are left alone.
set -euo pipefail
manifest=${1:-build/install_manifest.txt}
destdir=${2:-}
if [ ! -f "$manifest" ]; then
  echo "uninstall: no install manifest at $manifest (run make install first)" >&2
  exit 1
fi
dirs=()
while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  f=$destdir$f
  if [ -e "$f" ] || [ -L "$f" ]; then rm -f -- "$f"; fi
  case "$f" in
    */doc/zolt/*) dirs+=("$(dirname -- "$f")") ;;
  esac
done <"$manifest"
# Deepest first: examples/ before the doc directory itself.
for d in $(printf '%s\n' "${dirs[@]:-}" | sort -ru); do
  rmdir -- "$d" 2>/dev/null || true
done
rm -f -- "$manifest"
