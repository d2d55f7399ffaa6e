#!/bin/sh
# A generated 100 000-haiku collection: its pages counted, the vertical
# viewer opened on it (the pages counted and page 1 shown), its vertical
# text export and paging on to its last page, each beside wc -l over the
# same file (the best of five runs, the file in the cache).
#   bench/vertical_vs_tools.sh [build-dir]
set -eu
BUILD=${1:-build}
VIEWER="$BUILD/bench/vertical_viewer_bench"
EXPORT="$BUILD/bench/vertical_bench"
for b in "$VIEWER" "$EXPORT"; do
  [ -x "$b" ] || { echo "no $b: build first (make build)" >&2; exit 1; }
done
DIR=$(mktemp -d /tmp/VERVSXXXXXX)
trap 'rm -rf "$DIR"' EXIT

VELDOR_BENCH_DIR="$DIR" "$VIEWER" --benchmark_format=console | tee "$DIR/viewer.txt"
VELDOR_BENCH_DIR="$DIR" "$EXPORT" --benchmark_format=console | tee "$DIR/export.txt"
FILE="$DIR/BIG.HIK"

seconds() {
  start=$(date +%s.%N)
  "$@" > "$DIR/tool.out"
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
WC=$(seconds wc -l "$FILE")
for i in 2 3 4 5; do
  t=$(seconds wc -l "$FILE")
  WC=$(echo "if ($t < $WC) $t else $WC" | bc)
done
LINES=$(cut -d' ' -f1 "$DIR/tool.out")
COUNT=$(awk '/^BM_CountPages/ { print $2 / 1000 }' "$DIR/export.txt")
OPEN=$(awk '/^BM_OpenViewer/ { print $2 / 1000 }' "$DIR/viewer.txt")
LAST=$(awk '/^BM_ViewerLastPage/ { print $2 / 1000 }' "$DIR/viewer.txt")
TTE=$(awk '/^BM_ExportVerticalText/ { print $2 / 1000 }' "$DIR/export.txt")

ratio() { printf '%8.3f s  (%.1f x wc -l)\n' "$1" "$(echo "$1 / $WC" | bc -l)"; }
echo
echo "over $(du -k "$FILE" | cut -f1) kB, $LINES lines:"
echo "  counting the pages        $(ratio "$COUNT")"
echo "  opening the viewer        $(ratio "$OPEN")"
echo "  vertical text export      $(ratio "$TTE")"
echo "  paging to the last page   $(ratio "$LAST")"
printf '  wc -l                     %8.3f s\n' "$WC"
