#!/usr/bin/env bash
# Runs console_demo under a real pseudo-terminal (tmux, 80x25), checks what
# the terminal shows, types accented text and checks that the program gives
# the terminal back as it found it.
set -euo pipefail
demo="$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmp=$(mktemp -d)
sock="console-test-$$"
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; cat "$tmp/screen" 2>/dev/null || true; exit 1; }

tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s t \
  "stty -g > $tmp/before; '$demo' $tmp/out; echo \$? > $tmp/rc; stty -g > $tmp/after; sleep 60"

for _ in $(seq 50); do
  tmux -L "$sock" capture-pane -p -t t > "$tmp/screen"
  grep -q "OPCION" "$tmp/screen" && break
  sleep 0.2
done
mapfile -t rows < "$tmp/screen"
row() { printf '%s' "${rows[$1]:$2:$3}"; }

[ "$(row 2 0 3)" = "╔══" ] || fail "top-left corner of the frame"
[ "$(row 2 79 1)" = "╗" ] || fail "top-right corner"
[ "$(row 3 0 4)" = "║░░░" ] || fail "title band of ░"
[ "$(row 3 79 1)" = "║" ] || fail "right side"
[ "$(row 4 0 2)" = "╚═" ] || fail "bottom of the title band"
[ "$(row 3 30 19)" = " Datos de Carátula " ] || fail "centred title with an accent"
[ "$(row 23 4 10)" = "¿ OPCION ?" ] || fail "prompt at row 23, column 4"
[ "$(row 24 0 1)" = "╚" ] || fail "bottom-left corner"
[ "$(row 10 18 7)" = "Nombre:" ] || fail "label"

tmux -L "$sock" send-keys -t t -l "ñandú"
tmux -L "$sock" send-keys -t t Enter
for _ in $(seq 50); do [ -s "$tmp/rc" ] && break; sleep 0.2; done
[ -s "$tmp/rc" ] || fail "the program did not end after Enter"
[ "$(cat "$tmp/rc")" = 0 ] || fail "exit status $(cat "$tmp/rc")"
grep -q "NOMBRE=\[ÑANDÚ  " "$tmp/out" || fail "typed UTF-8 did not come back as capitals: $(cat "$tmp/out")"
sleep 0.3
cmp -s "$tmp/before" "$tmp/after" || fail "terminal modes not restored"
[ "$(tmux -L "$sock" display -p -t t '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
[ "$(tmux -L "$sock" display -p -t t '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
echo "terminal test passed"
