#!/usr/bin/env bash
# The throwaway PostgreSQL cluster of the server tests and the load benchmark, inside the build
# tree: `pg-cluster.sh start DIR [durable]` makes a new one and starts it, listening on a Unix
# socket in DIR only; `pg-cluster.sh stop DIR` stops it; `pg-cluster.sh restart DIR` stops and
# starts it again with its data. While it runs, DIR/url holds the address of its `postgres`
# database. PostgreSQL refuses to run as root, so root runs it as the postgres system user.
# Without `durable` the cluster does not sync to disk: the tests need no power-cut safety.
set -euo pipefail
action=${1:?start, stop or restart}
dir=${2:?the cluster folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "pg-cluster: no PostgreSQL server here (scripts/install-deps.sh installs postgresql)" >&2
  exit 1
fi
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(runuser -u postgres --)
fi

stop() {
  rm -f "$dir/url"
  if [ -f "$dir/data/postmaster.pid" ]; then
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
}

run() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null
  echo "postgresql:///postgres?host=$dir&user=postgres" >"$dir/url"
}

case "$action" in
  start)
    stop
    rm -rf "$dir"
    mkdir -p "$dir"
    chmod 0700 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
    "${as[@]}" "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --no-locale \
      >"$dir/initdb.log" 2>&1
    sync_settings="fsync = off
synchronous_commit = off
full_page_writes = off"
    if [ "${3:-}" = "durable" ]; then sync_settings=""; fi
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
max_connections = 400
shared_buffers = 128MB
$sync_settings
CONF
    run
    ;;
  restart)
    stop
    run
    ;;
  stop)
    stop
    ;;
  *)
    echo "pg-cluster: start, stop or restart, not $action" >&2
    exit 2
    ;;
esac
