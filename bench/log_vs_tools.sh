#!/bin/sh
# Parses and extracts from a generated 100 MB log, then runs wc -l and
# grep -c over the same file, and prints the times side by side.
#   bench/log_vs_tools.sh [build-dir]
set -eu
BUILD=${1:-build}
BENCH="$BUILD/bench/log_bench"
[ -x "$BENCH" ] || { echo "no $BENCH: build first (make build)" >&2; exit 1; }
DIR=$(mktemp -d /tmp/LOGVSXXXXXX)
trap 'rm -rf "$DIR"' EXIT

VELDOR_BENCH_DIR="$DIR" "$BENCH" --benchmark_format=console | tee "$DIR/bench.txt"
LOG="$DIR/BIG.LOG"

# Output goes to a file: GNU grep stops at the first match when it
# writes to /dev/null.
seconds() {
  start=$(date +%s.%N)
  "$@" > "$DIR/tool.out"
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
INDENT=$(printf '\201\100\201\100\201\100\201\100\201\100')
WC=$(seconds wc -l "$LOG")
LINES=$(cut -d' ' -f1 "$DIR/tool.out")
GREP=$(LC_ALL=C seconds grep -c "^$INDENT" "$LOG")
HAIKU_LINES=$(cat "$DIR/tool.out")
PARSE=$(awk '/^BM_LogParse/ { print $2 / 1000 }' "$DIR/bench.txt")
EXTRACT=$(awk '/^BM_ExtractUnconditional/ { print $2 / 1000 }' "$DIR/bench.txt")

echo
echo "over $(du -m "$LOG" | cut -f1) MB, $LINES lines, $HAIKU_LINES indented lines:"
printf '  log_parse                 %8.3f s\n' "$PARSE"
printf '  unconditional extraction  %8.3f s\n' "$EXTRACT"
printf '  wc -l                     %8.3f s\n' "$WC"
printf '  grep -c (haiku lines)     %8.3f s\n' "$GREP"
