# Sourced by the game's shell tests: serve_site DIR serves DIR over HTTP on a free loopback
# port and sets $server (the server's process, for the caller's trap to stop) and $port; it
# calls the caller's fail when the server does not come up.
serve_site() {
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" >"$1.server.out" 2>&1 &
  server=$!
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$1.server.out" | head -n 1)
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  fail "the configuration server did not start: $(cat "$1.server.out")"
}
