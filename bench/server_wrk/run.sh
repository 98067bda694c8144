#!/usr/bin/env bash
# Loads one authenticated GET of the local server with wrk, at 1 and 16 connections.
#
#   bench/server_wrk/run.sh build/<dir>/bench/server_wrk/qv_server_wrk_target [seconds]
#
# Builds nothing: give it the target program. Loopback only; the target runs in a fresh
# temporary data folder and is stopped (stdin closed, then SIGTERM) on every exit path.
set -euo pipefail

target="${1:?usage: run.sh <path to qv_server_wrk_target> [seconds]}"
duration="${2:-10}"
[[ -x "$target" ]] || { echo "run.sh: not an executable: $target" >&2; exit 2; }
command -v wrk >/dev/null || { echo "run.sh: wrk is not installed" >&2; exit 2; }
command -v curl >/dev/null || { echo "run.sh: curl is not installed" >&2; exit 2; }

coproc TARGET { exec "$target"; }
target_pid=$TARGET_PID
target_in=${TARGET[1]}

stop_target() {
  # Closing stdin is the target's quit signal; SIGTERM if it lingers, SIGKILL at last.
  exec {target_in}>&- 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$target_pid" 2>/dev/null || { wait "$target_pid" 2>/dev/null || true; return; }
    sleep 0.1
  done
  kill -TERM "$target_pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$target_pid" 2>/dev/null || { wait "$target_pid" 2>/dev/null || true; return; }
    sleep 0.1
  done
  kill -KILL "$target_pid" 2>/dev/null || true
  wait "$target_pid" 2>/dev/null || true
}
trap stop_target EXIT

# The "url=… token=…" line, skipping anything printed before it; 30 s at most.
base="" token=""
deadline=$((SECONDS + 30))
while ((SECONDS < deadline)); do
  IFS= read -r -t 5 line <&"${TARGET[0]}" || continue
  if [[ "$line" =~ ^url=([^ ]+)\ token=([0-9a-f]+)$ ]]; then
    base="${BASH_REMATCH[1]}" token="${BASH_REMATCH[2]}"
    break
  fi
done
[[ -n "$base" && -n "$token" ]] || { echo "run.sh: the target never printed its address" >&2; exit 1; }

url="$base/api/v1/bench/ping"
auth="Authorization: Bearer $token"

# The route must really answer: 200 with the token, 401 without it.
with=$(curl -s -o /dev/null -w '%{http_code}' --max-time 5 -H "$auth" "$url")
without=$(curl -s -o /dev/null -w '%{http_code}' --max-time 5 "$url")
echo "check: GET $url -> $with with the session token, $without without"
[[ "$with" == 200 && "$without" == 401 ]] || { echo "run.sh: the route is not answering as expected" >&2; exit 1; }

status=0
run_wrk() {
  local threads=$1 connections=$2 out
  out=$(wrk -t"$threads" -c"$connections" -d"${duration}s" --latency -H "$auth" "$url")
  echo "=== wrk -t$threads -c$connections -d${duration}s --latency (authenticated GET)"
  echo "$out"
  if grep -q 'Non-2xx or 3xx responses' <<<"$out"; then
    echo "run.sh: some answers were not 2xx" >&2
    status=1
  fi
  local rps p50 p99
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  summary+=$(printf '%-12s %12s %10s %10s' "$connections" "$rps" "$p50" "$p99")$'\n'
}

summary=""
# wrk needs at least one connection per thread.
run_wrk 1 1
run_wrk 4 16

echo "=== summary (loopback, $(nproc) cores)"
printf '%-12s %12s %10s %10s\n' connections requests/s p50 p99
printf '%s' "$summary"
echo "load: $(uptime)"
exit "$status"
