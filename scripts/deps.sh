#!/usr/bin/env bash
# Installs the Debian packages the family of programs needs to build, run and test.
# Installs only what is missing; uses sudo when not root.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev
  libcups2-dev cups-daemon
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  culmus fonts-dejavu-core
  poppler-utils xauth xvfb
  x11-utils xdotool openbox
  locales-all
  python3
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
