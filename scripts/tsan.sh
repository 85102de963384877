#!/usr/bin/env bash
# The game server under ThreadSanitizer: builds the TSan configuration (the server, its
# stand-ins and the load client, cpp-httplib compiled from its header) in build-tsan/, starts
# the server on 127.0.0.1 with a fresh data folder and the stand-ins, drives it with
# CONNECTIONS players at once for ROUNDS rounds each (plumette-tsan-load: logins, matches,
# dresses, purchases), stops it, then reopens the store and stops the server again in the
# middle of the same load, and counts the sanitizer's reports of every process.
# Prints one line and exits non-zero on any report, failed request or unclean stop:
#   tsan requests=N reports=K
#
#   scripts/tsan.sh [--postgres] [CONNECTIONS [ROUNDS]]   (defaults 16 and 20; PLUMETTE_JOBS caps
#   the build; --postgres: the store on a throwaway PostgreSQL, scripts/test-postgres.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

postgres=
if [[ "${1:-}" == "--postgres" ]]; then
  postgres=$PWD/build-tsan/tsan-postgres
  shift
fi
connections=${1:-16}
rounds=${2:-20}
build=build-tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMETTE_TSAN=ON -DPLUMETTE_WERROR=ON >/dev/null
cmake --build "$build" -j"${PLUMETTE_JOBS:-$(nproc)}" --target plumette-server plumette-tsan-load >/dev/null

# The run's files (data folder, logs) in the build tree, kept after a failed run.
work=$PWD/$build/tsan-run
rm -rf "$work"
mkdir -p "$work"
server_pid=
cleanup() {
  if [[ -n "$server_pid" ]]; then kill -KILL "$server_pid" 2>/dev/null || true; fi
  if [[ -n "$postgres" ]]; then scripts/test-postgres.sh stop "$postgres"; fi
}
trap cleanup EXIT
store=()
if [[ -n "$postgres" ]]; then
  scripts/test-postgres.sh start "$postgres"
  if [[ -e "$postgres/unavailable" ]]; then
    echo "tsan: no PostgreSQL: $(cat "$postgres/unavailable")" >&2
    exit 1
  fi
  store=(--database "postgresql://plumette@/postgres?host=$postgres")
fi

cat >"$work/server.conf" <<EOF
PLUMETTE_GUEST_TOKEN=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
PLUMETTE_MATCH_SALT=tsan-run-salt-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')
PLUMETTE_MATCH_TIME_SCALE=10000
EOF
suppressions=$PWD/server/tsan/suppressions.txt
# Without address randomisation: the sanitizer's fixed memory layout fails to start on kernels
# that randomise more address bits than it expects.
norandom=(setarch "$(uname -m)" -R)
tsan_options() { echo "halt_on_error=0 exitcode=66 second_deadlock_stack=1 history_size=4 suppressions=$suppressions log_path=$work/$1"; }

# Starts the server on the data folder; sets server_pid and port.
start_server() {
  TSAN_OPTIONS=$(tsan_options tsan-server) "${norandom[@]}" "$build/bin/plumette-server" --port 0 --data "$work/data" "${store[@]}" \
    --config "$work/server.conf" --dev-services >"$work/server.out" 2>>"$work/access.log" &
  server_pid=$!
  port=
  for _ in $(seq 600); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out" 2>/dev/null || true)
    [[ -n "$port" ]] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "tsan: the server did not start" >&2
  cat "$work/access.log" >&2
  exit 1
}
# Stops it with SIGTERM; sets server_status.
stop_server() {
  server_status=0
  kill -TERM "$server_pid" 2> /dev/null || true # a server that died already is told by its status
  wait "$server_pid" || server_status=$?
  server_pid=
}

# The counted run: every request answered as it should be.
start_server
load_status=0
load=$(TSAN_OPTIONS=$(tsan_options tsan-load) "${norandom[@]}" "$build/bin/plumette-tsan-load" "$work/server.conf" "$port" \
  "$connections" "$rounds") || load_status=$?
stop_server
first_status=$server_status

# Then the same store reopened, crowded past its connection cap (1024) by connections
# waiting in the middle of a request head, and stopped while the load runs: what the cap and
# stopping touch (a thread per connection, connections waiting, requests in their
# transaction). Failures are expected here; only reports and the exit status count.
start_server
TSAN_OPTIONS=$(tsan_options tsan-load-stopped) "${norandom[@]}" "$build/bin/plumette-tsan-load" "$work/server.conf" "$port" \
  "$connections" "$rounds" 1100 >"$work/crowded.out" &
stopped_load=$!
for _ in $(seq 3000); do
  grep -q '^crowd' "$work/crowded.out" && break
  kill -0 "$stopped_load" 2>/dev/null || break
  sleep 0.1
done
crowd_status=0
grep -q '^crowd busy=yes' "$work/crowded.out" || crowd_status=1
sleep 1
stop_server
wait "$stopped_load" || true
if ((first_status != 0)); then server_status=$first_status; fi

requests=$(sed -n 's/.*requests=\([0-9]*\).*/\1/p' <<<"$load")
reports=$(cat "$work"/tsan-* 2>/dev/null | grep -c "WARNING: ThreadSanitizer" || true)
for log in "$work"/tsan-*; do
  [[ -e "$log" ]] && cat "$log" >&2
done
echo "tsan requests=${requests:-0} reports=$reports"
if ((reports > 0)) || ((load_status != 0)) || ((server_status != 0)) || ((crowd_status != 0)); then
  [[ "$load_status" != 0 ]] && echo "tsan: the load failed: $load" >&2
  [[ "$server_status" != 0 ]] && echo "tsan: the server exited with $server_status" >&2
  [[ "$crowd_status" != 0 ]] && echo "tsan: the crowd did not fill the server's connections" >&2
  echo "tsan: the run's logs are in $work" >&2
  exit 1
fi
rm -rf "$work"
