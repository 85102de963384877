#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests, from Debian's packages:
#   scripts/test-postgres.sh start DIR   a fresh cluster in DIR, listening only on the Unix
#                                        socket DIR/.s.PGSQL.5432, user "plumette" trusted
#   scripts/test-postgres.sh stop DIR    stops it and removes DIR
# The tests connect to postgresql://plumette@/postgres?host=DIR. Run as root, the server runs
# as the unprivileged system user plumette-pg (made when missing). Where PostgreSQL cannot run
# at all, start writes the reason to DIR/unavailable and succeeds: the tests then skip, naming it.
set -euo pipefail

action=${1:-}
dir=${2:-}
if [[ -z "$action" || -z "$dir" ]]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

bin=""
for candidate in /usr/lib/postgresql/*/bin; do
  [[ -x "$candidate/initdb" && -x "$candidate/pg_ctl" ]] && bin=$candidate
done

as_server() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u plumette-pg -- "$@"; else "$@"; fi
}

stop_server() {
  if [[ -n "$bin" && -f "$dir/data/postmaster.pid" ]]; then
    as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
}

unavailable() {
  mkdir -p "$dir"
  echo "$1" >"$dir/unavailable"
  echo "PostgreSQL tests will skip: $1" >&2
  exit 0
}

case "$action" in
  stop)
    stop_server
    rm -rf "$dir"
    ;;
  start)
    stop_server # a server a crashed run left behind
    rm -rf "$dir"
    [[ -n "$bin" ]] || unavailable "no PostgreSQL server programs (initdb, pg_ctl) under /usr/lib/postgresql; install the postgresql package"
    if [[ $(id -u) -eq 0 ]] && ! id plumette-pg >/dev/null 2>&1; then
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin plumette-pg ||
        unavailable "cannot create the system user plumette-pg to run PostgreSQL as"
    fi
    mkdir -p "$dir"
    [[ $(id -u) -eq 0 ]] && chown plumette-pg "$dir"
    chmod 755 "$dir" # the socket is in it; the cluster's own folder stays private
    if ! as_server "$bin/initdb" -D "$dir/data" -U plumette --auth-local=trust --auth-host=reject \
      --no-sync -E UTF8 >"$dir/initdb.log" 2>&1; then
      unavailable "initdb failed: $(tail -n 3 "$dir/initdb.log" | tr '\n' ' ')"
    fi
    # Only the test user, only over the socket. fsync off: the cluster is thrown away after the run.
    printf 'local all plumette trust\n' >"$dir/data/pg_hba.conf"
    if ! as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      start >/dev/null 2>&1; then
      unavailable "the PostgreSQL server did not start: $(tail -n 3 "$dir/server.log" | tr '\n' ' ')"
    fi
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
