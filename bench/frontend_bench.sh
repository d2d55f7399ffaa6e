#!/bin/sh
# Live front ends, measured from outside: bytes written to the terminal for
# one move of the selection bar, and processor time of 10 s idle in the
# terminal (tmux) and in the window (Xvfb).
#   bench/frontend_bench.sh [path/to/veldor]
set -u
BIN=$(readlink -f "${1:-build/veldor}")
[ -x "$BIN" ] || { echo "no veldor binary at $BIN" >&2; exit 2; }
HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d)
DIR=$WORK/dir
mkdir -p "$DIR/SUB"
i=1
while [ $i -le 40 ]; do printf 'file %d\r\n' $i > "$DIR/FILE$i.TXT"; i=$((i + 1)); done
SOCK=veldor-bench-$$
XPID=
cleanup() {
  tmux -L $SOCK kill-server 2>/dev/null
  [ -n "${VPID:-}" ] && kill "$VPID" 2>/dev/null && wait "$VPID" 2>/dev/null
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
bytes() { wc -c < "$WORK/pane.out" | tr -d ' '; }
wait_for() {  # wait_for TEXT: until the pane shows it
  n=0
  until tmux -L $SOCK capture-pane -p | grep -q "$1"; do
    n=$((n + 1)); [ $n -gt 100 ] && { echo "the terminal never showed $1" >&2; exit 1; }
    sleep 0.1
  done
}

# --- terminal, in both ways of showing the graphics ---
# tmux shows no sixel but passes on every byte written: the picture's
# bytes are counted all the same, once the screen has had time to come up.
# A server of its own for each: kill-server returns before the old one
# has gone, and a new session started on its socket at once dies with it.
for MODE in cells sixel; do
SOCK=veldor-bench-$$-$MODE
tmux -L $SOCK -f /dev/null new-session -d -x 100 -y 30 \
  "cd '$DIR' && exec env TERM=xterm-256color LC_ALL=C.UTF-8 '$BIN' --terminal --pixels $MODE"
if [ $MODE = cells ]; then wait_for "ファイル選択"; else sleep 2; fi
PID=$(tmux -L $SOCK display -p '#{pane_pid}')
: > "$WORK/pane.out"
tmux -L $SOCK pipe-pane -o "cat >> '$WORK/pane.out'"
sleep 1
# The idle pictures redraw by themselves; take their share off.
b0=$(bytes); sleep 4; b1=$(bytes)
idle_rate=$(( (b1 - b0) / 4 ))
b0=$(bytes)
k=0
while [ $k -lt 20 ]; do tmux -L $SOCK send-keys Down; sleep 0.2; k=$((k + 1)); done
b1=$(bytes)
moves=$(( (b1 - b0) - idle_rate * 4 ))
echo "terminal ($MODE): $(( moves / 20 )) bytes per bar move (20 moves; idle pictures $idle_rate bytes/s taken off)"
t0=$(cpu_ticks "$PID"); sleep 10; t1=$(cpu_ticks "$PID")
echo "terminal ($MODE): $(( (t1 - t0) * 1000 / HZ )) ms of processor time in 10 s idle"
tmux -L $SOCK pipe-pane
tmux -L $SOCK kill-server
done

# --- window ---
if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
  XPID=$!
  n=0
  until [ -s "$WORK/display" ]; do n=$((n + 1)); [ $n -gt 100 ] && exit 1; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$WORK/display")
  (cd "$DIR" && SDL_AUDIODRIVER=dummy exec "$BIN" --window) &
  VPID=$!
  sleep 2
  t0=$(cpu_ticks "$VPID"); sleep 10; t1=$(cpu_ticks "$VPID")
  echo "window:   $(( (t1 - t0) * 1000 / HZ )) ms of processor time in 10 s idle"
  kill "$VPID"; wait "$VPID" 2>/dev/null; VPID=
else
  echo "window:   Xvfb is not installed"
fi
