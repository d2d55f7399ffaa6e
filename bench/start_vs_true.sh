#!/bin/bash
# Start-up of the program beside /bin/true: a headless run to its first
# frame (the file listing, dumped), and a terminal run that draws the
# listing and quits from it, each timed from the same shell in the same
# tmux pane as /bin/true, round after round; the medians, and the median
# of the ratios of each round.
#   bench/start_vs_true.sh [path/to/veldor] [rounds]
# 200 rounds by default. Without tmux only the headless run is measured.
set -u
BIN=$(readlink -f "${1:-build/veldor}")
[ -x "$BIN" ] || { echo "no veldor binary at $BIN" >&2; exit 2; }
ROUNDS=${2:-200}
WORK=$(mktemp -d)
SOCK=veldor-start-$$
trap 'tmux -L $SOCK kill-server 2>/dev/null; rm -rf "$WORK"' EXIT INT TERM
mkdir "$WORK/dir"
# The settings file is written on the first run only: one run before timing.
(cd "$WORK/dir" && "$BIN" --headless --keys '' --dump-text /dev/null) || exit 1

# The timing loop, run inside the pane (or here without tmux); it writes
# one line a round: true, headless and terminal in microseconds.
cat > "$WORK/rounds.sh" <<'EOF'
cd "$1/dir" || exit 1
BIN=$2 ROUNDS=$3 TERMINAL=$4
us() { local t=${EPOCHREALTIME/[.,]/}; echo "$t"; }
for ((r = 0; r < ROUNDS; r++)); do
  a=$(us); /bin/true; b=$(us)
  "$BIN" --headless --keys '' --dump-text /dev/null; c=$(us)
  line="$((b - a)) $((c - b))"
  if [ "$TERMINAL" = 1 ]; then
    c=$(us)
    "$BIN" --terminal --ambiguous narrow --keys '{left}{left}{enter}' || exit 1
    d=$(us)
    line="$line $((d - c))"
  fi
  echo "$line" >> "$1/times"
done
echo done > "$1/finished"
EOF

if command -v tmux > /dev/null; then
  tmux -L $SOCK -f /dev/null new-session -d -x 100 -y 30 \
    "exec env TERM=screen-256color LC_ALL=C.UTF-8 bash '$WORK/rounds.sh' '$WORK' '$BIN' $ROUNDS 1"
  until [ -e "$WORK/finished" ]; do
    tmux -L $SOCK has-session 2>/dev/null || { echo "the pane ended early" >&2; exit 1; }
    sleep 0.2
  done
else
  bash "$WORK/rounds.sh" "$WORK" "$BIN" "$ROUNDS" 0 || exit 1
fi

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
col() { awk -v c="$1" 'NF >= c {print $c}' "$WORK/times"; }
ratio() { awk -v c="$1" 'NF >= c && $1 > 0 {print $c / $1}' "$WORK/times" | median; }
printf 'rounds: %d (shared objects a headless run starts: %s)\n' "$(wc -l < "$WORK/times")" \
  "$(cd "$WORK/dir" && LD_DEBUG=libs "$BIN" --headless --keys '' --dump-text /dev/null 2>&1 |
     grep -c 'calling init:')"
printf '%-10s median %8.0f us\n' true "$(col 1 | median)"
printf '%-10s median %8.0f us   %5.2fx true\n' headless "$(col 2 | median)" "$(ratio 2)"
if [ -n "$(col 3)" ]; then
  printf '%-10s median %8.0f us   %5.2fx true\n' terminal "$(col 3 | median)" "$(ratio 3)"
fi
