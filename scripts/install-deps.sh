#!/usr/bin/env bash
# Installs every build and run dependency of ZOLT from Debian's packages.
# Idempotent: prints nothing and touches nothing when all is present.
set -euo pipefail

required=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libarchive-dev zlib1g-dev nlohmann-json3-dev
  tmux socat luit
  p7zip-full unzip zip arj unar nomarch jlha-utils gifsicle less
  lrzsz
  clamav
)
# Optional extras: their absence only disables a format, so a missing
# package here never fails the install.
optional=(arc clang-format clang-tidy lintian)

missing() {
  local out=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      out+=("$p")
    fi
  done
  echo "${out[@]:-}"
}

need=$(missing "${required[@]}")
want=$(missing "${optional[@]}")
[ -z "$need" ] && [ -z "$want" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

echo "install-deps: installing ${need} ${want}" >&2
$SUDO apt-get update -qq >/dev/null
if [ -n "$need" ]; then
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -qq --no-install-recommends $need >/dev/null
fi
for p in $want; do
  $SUDO apt-get install -y -qq --no-install-recommends "$p" >/dev/null 2>&1 ||
    echo "install-deps: optional package $p not available" >&2
done
