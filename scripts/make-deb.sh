#!/usr/bin/env bash
# make-deb.sh BUILD_DIR OUT_DIR: builds zolt_VERSION_ARCH.deb from what
# `cmake --install BUILD_DIR` installs under /usr, staged in a temporary
# tree and packed with dpkg-deb. Library dependencies come from
# dpkg-shlibdeps; the outside programs the features call are Recommends,
# since without one only that feature is unavailable.
set -euo pipefail
build=${1:?usage: make-deb.sh BUILD_DIR OUT_DIR}
out=${2:?usage: make-deb.sh BUILD_DIR OUT_DIR}
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(zolt VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
arch=$(dpkg --print-architecture)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
rm -f "$build/install_manifest.txt"

doc=$stage/usr/share/doc/zolt
# Debian policy: compressed man pages and changelog, stripped binaries, a
# copyright file.
gzip -9n "$stage"/usr/share/man/man1/*.1
for b in zolt zsetup zdos; do
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/$b"
done
cat >"$doc/copyright" <<TXT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zolt
Source: https://zolt.invalid/

Files: *
Copyright: 2026 The ZOLT developers
License: GPL-3+
 On Debian systems the full text of the GNU General Public License version 3
 is in /usr/share/common-licenses/GPL-3.
TXT
date_r=$(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}")
printf 'zolt (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- ZOLT developers <zolt@zolt.invalid>  %s\n' \
  "$version" "$version" "$date_r" | gzip -9n >"$doc/changelog.gz"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage/usr/share" -type f -exec chmod 0644 {} +

# Shared-library dependencies of the binaries.
mkdir -p "$work/src/debian"
printf 'Source: zolt\n\nPackage: zolt\nArchitecture: any\n' >"$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O -e"$stage/usr/bin/zolt" -e"$stage/usr/bin/zsetup" \
  -e"$stage/usr/bin/zdos" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
cat >"$stage/DEBIAN/control" <<TXT
Package: zolt
Version: $version
Architecture: $arch
Maintainer: ZOLT developers <zolt@zolt.invalid>
Installed-Size: $size
Depends: $depends
Recommends: unzip, zip, p7zip-full, arj, unar, nomarch, clamav, less, lrzsz, socat, luit, chafa, xmp, sox, gifsicle
Suggests: arc, jlha-utils, lpr
Section: utils
Priority: optional
Homepage: https://zolt.invalid/
Description: file-area manager for the sysop of a PCBoard-style BBS
 ZOLT works directly on a bulletin-board system's file areas: the plain-text
 listings, the download directories, conference and area records, user
 records, transfer and caller logs and the archives. Around browsing,
 tagging, moving, sorting and editing descriptions it has an
 upload-processing lab, archive and directory viewers, reports, a duplicate
 checker and unattended batch runs for cron. It runs in a terminal or as a
 door for a remote sysop.
TXT
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
mkdir -p "$out"
deb="$out/zolt_${version}_${arch}.deb"
# DEB_COMPRESSION=gzip DEB_LEVEL=1 gives a quick build (the tests use it); xz -6 by default.
dpkg-deb --root-owner-group -Z"${DEB_COMPRESSION:-xz}" -z"${DEB_LEVEL:-6}" --build "$stage" "$deb" >/dev/null
echo "$deb"
