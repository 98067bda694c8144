#!/usr/bin/env bash
# Starts the program on a fresh data folder, checks that its server answers on loopback
# and refuses a request without a session, then ends it with SIGTERM.
set -euo pipefail
program="$1"
home="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$home"
}
trap cleanup EXIT

mkfifo "$home/out"
QUORVEL_HOME="$home/data" "$program" >"$home/out" 2>"$home/stderr" &
pid=$!
exec 3<"$home/out"

# The address line comes once the server is bound; log lines may come first.
api=""
for _ in $(seq 1 500); do
  IFS= read -r -t 60 line <&3 || { echo "no address line:"; cat "$home/stderr"; exit 1; }
  api="$(printf '%s' "$line" | sed -n 's/^Quorvel is serving on \(http:\/\/127\.0\.0\.1:[0-9]*\)$/\1/p')"
  [ -n "$api" ] && break
done
[ -n "$api" ] || { echo "no address line"; exit 1; }

status="$(curl -s -o /dev/null -w '%{http_code}' --max-time 10 "$api/api/v1/status")"
[ "$status" = 401 ] || { echo "expected 401 without a session, got $status"; exit 1; }
status="$(curl -s -o /dev/null -w '%{http_code}' --max-time 10 -H 'Host: evil.example' "$api/api/v1/status")"
[ "$status" = 403 ] || { echo "expected 403 for a foreign Host, got $status"; exit 1; }
[ -f "$home/data/quorvel.db" ] || { echo "no quorvel.db in the data folder"; exit 1; }

kill -TERM "$pid"
code=0
wait "$pid" || code=$?
pid=""
[ "$code" = 0 ] || { echo "exit status $code after SIGTERM"; cat "$home/stderr"; exit 1; }
echo ok
