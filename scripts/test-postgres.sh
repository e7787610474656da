#!/usr/bin/env bash
# A throw-away PostgreSQL server for the history tests, in a folder of its
# own under /tmp, listening on 127.0.0.1 only, without passwords.
#
#     test-postgres.sh start   starts it; prints GC7_HISTORY_POSTGRES's value
#                              (host:port/database/user) and its folder
#     test-postgres.sh stop FOLDER
#
# The server refuses to run as root: run so, it runs as the user postgres
# (whom Debian's package creates).
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ]; then
    echo "test-postgres: PostgreSQL is not installed" >&2
    exit 1
fi
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

case "${1:-}" in
start)
    folder="$(mktemp -d /tmp/gc7-postgres.XXXXXX)"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
    "${as_owner[@]}" "$bin/initdb" -D "$folder/data" -A trust -U gc7 -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || {
        cat "$folder/initdb.log" >&2
        exit 1
    }
    # A port nobody listens on.
    for port in $(seq 55432 55531); do
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            break
        fi
    done
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
        -o "-p $port -k $folder -c listen_addresses=127.0.0.1" start || {
        cat "$folder/server.log" >&2
        exit 1
    }
    "${as_owner[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U gc7 verlauf
    echo "127.0.0.1:$port/verlauf/gc7 $folder"
    ;;
stop)
    folder="${2:?test-postgres: which folder?}"
    case "$folder" in /tmp/gc7-postgres.*) ;; *) echo "test-postgres: not a test server: $folder" >&2; exit 1 ;; esac
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -w -s -m fast stop || true
    rm -rf "$folder"
    ;;
*)
    echo "usage: test-postgres.sh start | stop FOLDER" >&2
    exit 2
    ;;
esac
