#!/bin/sh
# Runs a test binary inside a private D-Bus session that holds a fresh gnome-keyring with
# its login keyring unlocked, then stops the keyring and removes its files.
# Usage: run_in_keychain_session.sh BINARY [ARGS...]
set -eu

if [ "${1:-}" = "--inner" ]; then
  shift
  # A test password on stdin creates and unlocks the login keyring without a prompt.
  printf 'quorvel-test' | gnome-keyring-daemon --foreground --unlock --components=secrets >"$HOME/keyring.log" 2>&1 &
  keyring=$!
  trap 'kill "$keyring" 2>/dev/null || true; wait "$keyring" 2>/dev/null || true' EXIT
  if ! gdbus wait --session --timeout 20 org.freedesktop.secrets; then
    echo "gnome-keyring didn't come up:" >&2
    cat "$HOME/keyring.log" >&2
    exit 1
  fi
  QV_KEYCHAIN_SESSION=1 "$@"
  exit $?
fi

for tool in dbus-run-session gnome-keyring-daemon gdbus timeout; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool" >&2; exit 1; }
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
  timeout --kill-after=5 120 dbus-run-session -- sh "$0" --inner "$@"
