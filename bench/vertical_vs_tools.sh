#!/bin/sh
# Counts the pages of a generated 100 000-haiku collection and exports it as
# vertical text, then runs wc -l over the same file, and prints the times
# side by side.
#   bench/vertical_vs_tools.sh [build-dir]
set -eu
BUILD=${1:-build}
BENCH="$BUILD/bench/vertical_bench"
[ -x "$BENCH" ] || { echo "no $BENCH: build first (make build)" >&2; exit 1; }
DIR=$(mktemp -d /tmp/VERVSXXXXXX)
trap 'rm -rf "$DIR"' EXIT

VELDOR_BENCH_DIR="$DIR" "$BENCH" --benchmark_format=console | tee "$DIR/bench.txt"
FILE="$DIR/BIG.HIK"

seconds() {
  start=$(date +%s.%N)
  "$@" > "$DIR/tool.out"
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
WC=$(seconds wc -l "$FILE")
LINES=$(cut -d' ' -f1 "$DIR/tool.out")
COUNT=$(awk '/^BM_CountPages/ { print $2 / 1000 }' "$DIR/bench.txt")
EXPORT=$(awk '/^BM_ExportVerticalText/ { print $2 / 1000 }' "$DIR/bench.txt")

echo
echo "over $(du -k "$FILE" | cut -f1) kB, $LINES lines:"
printf '  counting the pages        %8.3f s  (%.1f x wc -l)\n' "$COUNT" "$(echo "$COUNT / $WC" | bc -l)"
printf '  vertical text export      %8.3f s  (%.1f x wc -l)\n' "$EXPORT" "$(echo "$EXPORT / $WC" | bc -l)"
printf '  wc -l                     %8.3f s\n' "$WC"
