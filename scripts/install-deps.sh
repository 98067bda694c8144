#!/usr/bin/env bash
# Installs every Debian and npm package the project needs. Quick when all is present.
set -euo pipefail

DEBIAN_PACKAGES=(
  # toolchain
  build-essential g++ cmake ninja-build ccache mold pkg-config git
  # test and bench
  googletest libgtest-dev libgmock-dev libbenchmark-dev curl python3 wrk
  # base libraries
  libexpected-dev libssl-dev libicu-dev libre2-dev libhowardhinnant-date-dev
  libsqlite3-dev libcurl4-openssl-dev libzip-dev
  libboost1.81-all-dev
  libsecret-1-dev gnome-keyring dbus-daemon dbus-bin libglib2.0-bin
  # JavaScript test clients
  nodejs npm
)

missing=()
for p in "${DEBIAN_PACKAGES[@]}"; do
  # A nodejs build that bundles npm (NodeSource) conflicts with Debian's npm package.
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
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

# npm packages of every package.json the project lists (paths from the repository root).
NPM_FOLDERS=(
  server/link/tests/js
)
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for folder in "${NPM_FOLDERS[@]}"; do
  dir="$ROOT/$folder"
  [ -f "$dir/package.json" ] || continue
  # Skip when node_modules is newer than both package files.
  if [ -d "$dir/node_modules" ] && [ "$dir/node_modules" -nt "$dir/package.json" ] &&
     { [ ! -f "$dir/package-lock.json" ] || [ "$dir/node_modules" -nt "$dir/package-lock.json" ]; }; then
    continue
  fi
  echo "npm packages: $folder"
  if [ -f "$dir/package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund)
  else
    (cd "$dir" && npm install --no-audit --no-fund)
  fi
  touch "$dir/node_modules"
done
