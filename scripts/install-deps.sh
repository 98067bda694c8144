#!/usr/bin/env bash
# Installs every Debian and npm package the project needs. Quick when all is present.
set -euo pipefail

DEBIAN_PACKAGES=(
  # toolchain
  build-essential g++ cmake ninja-build ccache mold pkg-config git
  # test and bench
  googletest libgtest-dev libgmock-dev libbenchmark-dev curl python3
  # base libraries
  libexpected-dev libssl-dev libicu-dev libre2-dev libhowardhinnant-date-dev
  libsqlite3-dev libcurl4-openssl-dev libzip-dev
  libboost1.81-all-dev
  libsecret-1-dev gnome-keyring dbus-daemon dbus-bin libglib2.0-bin
)

missing=()
for p in "${DEBIAN_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi
