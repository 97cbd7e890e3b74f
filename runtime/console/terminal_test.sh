#!/usr/bin/env bash
# Runs console_demo under a real pseudo-terminal (tmux, 80x25): checks what
# the terminal shows, types accented text and the raw key sequences of the
# common terminals, shrinks and enlarges the window, and checks that the
# program gives the terminal back as it found it after a normal end, Ctrl+C
# and a crash.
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

# Keys typed as the raw sequences the common terminals send (xterm, tmux and
# screen, the Linux console, PuTTY, rxvt): each moves or edits the field, an
# unknown one is dropped whole (the field and the READ go on), Esc alone
# still ends the READ.
field() {
  sleep 0.25
  tmux -L "$sock" capture-pane -p -t "$win" > "$tmp/screen"
  mapfile -t rows < "$tmp/screen"
  printf '%s' "${rows[10]:26:20}"
}
raw() { tmux -L "$sock" send-keys -t "$win" -H "$@"; }
typed() { tmux -L "$sock" send-keys -t "$win" -l "$1"; }
expect_field() {
  local got
  got=$(field)
  [ "$got" = "$(printf '%-20s' "$1")" ] || fail "after $2: field [$got], expected [$1]"
}
win=keys
start keys
typed "abcdefgh"
expect_field "ABCDEFGH" "typing"
n=0
for seq in "1b 5b 31 7e" "1b 5b 37 7e" "1b 5b 48" "1b 4f 48" "1b 5b 31 3b 32 48"; do  # Home
  n=$((n + 1))
  raw $seq
  typed "$n"
  expect_field "${n}BCDEFGH" "Home as $seq"
done
end_text="${n}BCDEFGH"
for seq in "1b 5b 34 7e" "1b 5b 38 7e" "1b 5b 46" "1b 4f 46"; do  # End
  raw $seq
  typed "z"
  end_text="${end_text}Z"
  expect_field "$end_text" "End as $seq"
done
raw 1b 5b 48; raw 1b 5b 33 7e                      # Home, Del
expect_field "${end_text:1}" "Del as 1b 5b 33 7e"
raw 1b 5b 32 7e; typed "q"                          # Ins, then typed text is inserted
expect_field "Q${end_text:1}" "Ins as 1b 5b 32 7e"
raw 1b 5b 32 7e                                     # overwrite again
for seq in "1b 5b 39 39 7e" "1b 5b 5b 5a" "1b 5b 3f 31 68" "1b 61" "1b 5b 32 30 30 7e" \
           "1b 5b 5b 41" "1b 4f 50" "1b 5b 31 31 7e" "1b 5b 32 34 7e" "1b 5b 31 3b 35 50"; do
  raw $seq                                          # unknown, or F-keys the field ignores
  expect_field "Q${end_text:1}" "the sequence $seq"
done
raw 1b 4f 46; raw 1b 5b 44; raw 1b 4f 44; typed "r"  # End, Left twice (normal and application mode)
expect_field "Q${end_text:1:9}R${end_text:11}" "Left as 1b 5b 44 and 1b 4f 44"
raw 1b                                              # Esc alone ends the READ
ended_with keys 0
grep -q "NOMBRE=\[ABC" "$tmp/keys.out" && fail "Esc kept the typed text: $(cat "$tmp/keys.out")"

# A window smaller than 80x25 shows only the request for a larger one, and
# ignores keys; back at 80x25 the screen is there again at once.
win=small
start small
tmux -L "$sock" resize-window -t small -x 70 -y 20
sleep 0.4
tmux -L "$sock" capture-pane -p -t small > "$tmp/screen"
grep -q "Amplíe la ventana a 80×25 como mínimo" "$tmp/screen" || fail "no request for a larger window"
[ "$(grep -c '[^[:space:]]' "$tmp/screen")" = 1 ] || fail "more than the request is shown"
typed "lost"
tmux -L "$sock" resize-window -t small -x 80 -y 25
sleep 0.4
tmux -L "$sock" capture-pane -p -t small > "$tmp/screen"
mapfile -t rows < "$tmp/screen"
[ "$(row 23 4 10)" = "¿ OPCION ?" ] || fail "the screen did not come back at 80x25"
[ "$(row 2 0 3)" = "╔══" ] || fail "the frame did not come back at 80x25"
[ "$(row 10 26 4)" = "    " ] || fail "keys typed in the small window reached the field"
tmux -L "$sock" resize-window -t small -x 40 -y 25
sleep 0.4
tmux -L "$sock" capture-pane -p -t small > "$tmp/screen"
grep -q "Amplíe la ventana" "$tmp/screen" || fail "a narrow window shows no request"
tmux -L "$sock" resize-window -t small -x 100 -y 30
sleep 0.4
tmux -L "$sock" capture-pane -p -t small > "$tmp/screen"
mapfile -t rows < "$tmp/screen"
[ "$(row 23 4 10)" = "¿ OPCION ?" ] || fail "the screen did not come back in a larger window"
typed "ok"
tmux -L "$sock" send-keys -t small Enter
ended_with small 0
grep -q "NOMBRE=\[OK  " "$tmp/small.out" || fail "typing after the resize: $(cat "$tmp/small.out")"

start interrupted
tmux -L "$sock" send-keys -t interrupted C-c
ended_with interrupted 130

start crashed
tmux -L "$sock" send-keys -t crashed -l "abort"
tmux -L "$sock" send-keys -t crashed Enter
ended_with crashed 134
echo "terminal test passed"
