#!/usr/bin/env bash
# install_test.sh BUILD_DIR SOURCE_DIR VERSION
# Stages `cmake --install` of the build, runs the installed programs from the
# staged prefix only (a demo site, a batch SORT, the versions, the man pages),
# checks that uninstall leaves none of our files, then builds the .deb and
# checks what it holds.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
version=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
prefix=/usr/local
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
cp "$build/install_manifest.txt" "$work/manifest"
rm -f "$build/install_manifest.txt"
bin=$stage$prefix/bin

for b in zolt zsetup zdos; do
  [ -x "$bin/$b" ] || fail "$b not installed"
  if readelf -d "$bin/$b" | grep -qE 'RPATH|RUNPATH'; then fail "$b carries a run path"; fi
done
for m in zolt zsetup zdos; do
  page=$stage$prefix/share/man/man1/$m.1
  [ -f "$page" ] || fail "man page $m.1 not installed"
  if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/man.out" 2>"$work/man.err" ||
      fail "man -l $m.1"
    [ ! -s "$work/man.err" ] || fail "man -l $m.1 warns: $(cat "$work/man.err")"
    grep -q "EXIT STATUS" "$work/man.out" || fail "$m.1 has no EXIT STATUS"
  fi
done
for f in crontab zolt-nightly.service zolt-nightly.timer zolt-door.socket zolt-door@.service door-setup.txt; do
  [ -f "$stage$prefix/share/doc/zolt/examples/$f" ] || fail "example $f not installed"
done

# The installed programs alone: no build tree, no source tree on PATH.
run() { env -u ZOLT_BIN -u ZOLT_SRC -u ZOLT_DRIVES PATH="$bin:/usr/bin:/bin" "$@"; }
[ "$(run zolt --version)" = "ZOLT $version" ] || fail "zolt --version: $(run zolt --version)"
[ "$(run zsetup --version)" = "ZSETUP $version" ] || fail "zsetup --version"
[ "$(run zdos --version)" = "ZDOS $version" ] || fail "zdos --version"
run zolt --help | grep -q "TIMESDL" || fail "zolt --help lacks the report words"

site=$work/site
run zsetup demo "$site" >/dev/null || fail "installed zsetup demo"
cd "$site"
run zolt SORT </dev/null >"$work/sort.out" 2>"$work/sort.err" || fail "installed zolt SORT: $(cat "$work/sort.err")"
ls "$site" | grep -qi '\.bak$' || find "$site" -iname '*.bak' | grep -q . || fail "SORT wrote no .BAK"
cd "$work"

bash "$src/scripts/uninstall.sh" "$work/manifest" "$stage"
left=$(find "$stage" -type f | head -5)
[ -z "$left" ] || fail "uninstall left: $left"

# The Debian package.
deb=$(DEB_COMPRESSION=gzip DEB_LEVEL=1 bash "$src/scripts/make-deb.sh" "$build" "$work/dist")
[ -f "$deb" ] || fail "no .deb"
dpkg-deb -c "$deb" >"$work/contents"
for p in ./usr/bin/zolt ./usr/bin/zsetup ./usr/bin/zdos ./usr/share/man/man1/zolt.1.gz \
    ./usr/share/man/man1/zsetup.1.gz ./usr/share/man/man1/zdos.1.gz ./usr/share/doc/zolt/copyright \
    ./usr/share/doc/zolt/examples/zolt-nightly.timer; do
  grep -q " $p\$" "$work/contents" || fail "$p missing from the .deb"
done
dpkg-deb -f "$deb" Version | grep -qx "$version" || fail "package version"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" 2>/dev/null || fail "lintian reports errors"
fi
echo "install, uninstall and .deb: ok"
