#!/usr/bin/env bash
# Runs console_demo under a real pseudo-terminal (tmux, 80x25): checks what
# the terminal shows, types accented text, and checks that the program gives
# the terminal back as it found it after a normal end, Ctrl+C and a crash.
set -euo pipefail
demo="$1"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmp=$(mktemp -d)
sock="console-test-$$"
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- screen:"; cat "$tmp/screen" 2>/dev/null || true; exit 1; }

# Starts the demo in a fresh window named $1 and waits for its screen.
start() {
  local w="$1"
  rm -f "$tmp/$w".*
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s "$w" \
    "trap : INT; stty -g > $tmp/$w.before; '$demo' $tmp/$w.out; echo \$? > $tmp/$w.rc; stty -g > $tmp/$w.after; sleep 60"
  for _ in $(seq 50); do
    tmux -L "$sock" capture-pane -p -t "$w" > "$tmp/screen"
    grep -q "OPCION" "$tmp/screen" && return 0
    sleep 0.2
  done
  fail "$w: the demo did not draw its screen"
}

# Waits for the demo in window $1 to end with status $2; checks the terminal.
ended_with() {
  local w="$1" status="$2"
  for _ in $(seq 50); do [ -s "$tmp/$w.rc" ] && break; sleep 0.2; done
  [ -s "$tmp/$w.rc" ] || fail "$w: the program did not end"
  [ "$(cat "$tmp/$w.rc")" = "$status" ] || fail "$w: exit status $(cat "$tmp/$w.rc"), expected $status"
  for _ in $(seq 20); do [ -s "$tmp/$w.after" ] && break; sleep 0.1; done
  cmp -s "$tmp/$w.before" "$tmp/$w.after" || fail "$w: terminal modes not restored"
  [ "$(tmux -L "$sock" display -p -t "$w" '#{alternate_on}')" = 0 ] || fail "$w: still on the alternate screen"
  [ "$(tmux -L "$sock" display -p -t "$w" '#{cursor_flag}')" = 1 ] || fail "$w: cursor left hidden"
}

start normal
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
tmux -L "$sock" send-keys -t normal -l "ñandú"
sleep 0.3
tmux -L "$sock" capture-pane -p -t normal > "$tmp/screen"
mapfile -t rows < "$tmp/screen"
[ "$(row 10 26 6)" = "ÑANDÚ " ] || fail "typed accents not shown in capitals"
# Movement keys arrive through the terminal's own escape sequences.
tmux -L "$sock" send-keys -t normal End Left Left DC Home Right Right Right IC
tmux -L "$sock" send-keys -t normal -l "x"
tmux -L "$sock" send-keys -t normal Enter
ended_with normal 0
grep -q "NOMBRE=\[ÑANXÚ  " "$tmp/normal.out" || fail "typed text did not come back: $(cat "$tmp/normal.out")"

start interrupted
tmux -L "$sock" send-keys -t interrupted C-c
ended_with interrupted 130

start crashed
tmux -L "$sock" send-keys -t crashed -l "abort"
tmux -L "$sock" send-keys -t crashed Enter
ended_with crashed 134
echo "terminal test passed"
