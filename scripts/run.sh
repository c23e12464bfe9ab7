#!/usr/bin/env bash
# Installs what is missing, builds the reader, the local server, the package and the sample
# library (release, nothing else), starts the server
# with the sample library on a free port, opens the reader pointed at it and stops the server
# when the reader ends. Arguments go to the reader (see build/release/src/quorvel --help); with
# --server URL of its own the reader talks to that server and no local one is started.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
# Only what it runs: the test command (scripts/test.sh) builds the tests and benchmarks.
cmake --build --preset release -j "$(nproc)" --target quorvel_run

reader=build/release/src/quorvel
server=build/release/server/quorvel-server
for program in "$reader" "$server"; do
  if [ ! -x "$program" ]; then
    echo "run: $program was not built" >&2
    exit 1
  fi
done

for arg in "$@"; do
  case "$arg" in
    --server | --server=*) exec "$reader" "$@" ;;
  esac
done

server_args=(--port 0)
if [ -d content/library ] && "$server" --help | grep -q -- "--library"; then
  server_args+=(--library content/library)
fi

server_out=$(mktemp "${TMPDIR:-/tmp}/quorvel-server.XXXXXX")
server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$server_out"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$server" "${server_args[@]}" >"$server_out" &
server_pid=$!

# The server prints "listening on 127.0.0.1:PORT" once it is bound.
port=""
for _ in $(seq 1 100); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run: the server stopped at start-up:" >&2
    cat "$server_out" >&2
    exit 1
  fi
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$server_out" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run: the server did not report its port in time" >&2
  exit 1
fi

# It answers once a connection is accepted.
answered=""
for _ in $(seq 1 50); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    answered=yes
    break
  fi
  sleep 0.1
done
if [ -z "$answered" ]; then
  echo "run: the server on port $port does not answer" >&2
  exit 1
fi
echo "run: server on http://127.0.0.1:$port/"

status=0
"$reader" --server "http://127.0.0.1:$port/" "$@" || status=$?
exit "$status"
