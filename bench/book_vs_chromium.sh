#!/bin/sh
# veldor-book --pdf beside headless Chromium printing the same haiku as one
# vertical HTML page (--print-to-pdf): a year of collections (12 months,
# 3600 haiku) and the 100 000-haiku collection. Times (the best of three
# for veldor-book, one run of Chromium), sizes, pages, and the peak memory
# of veldor-book.
#   bench/book_vs_chromium.sh [build-dir]
set -eu
BUILD=${1:-build}
BOOK="$BUILD/veldor-book"
MAKE="$BUILD/bench/book_bench_collections"
for b in "$BOOK" "$MAKE"; do
  [ -x "$b" ] || { echo "no $b: build first (make build)" >&2; exit 1; }
done
CHROMIUM=$(command -v chromium || command -v chromium-browser || true)
[ -n "$CHROMIUM" ] || { echo "no chromium: apt-get install chromium" >&2; exit 1; }
# Chromium waits at most this long for a book (seconds).
CHROMIUM_LIMIT=${CHROMIUM_LIMIT:-1200}
DIR=$(mktemp -d /tmp/BOOKVSXXXXXX)
trap 'rm -rf "$DIR"' EXIT
"$MAKE" "$DIR"

now() { date +%s.%N; }
# The best wall time of three runs of veldor-book; its peak memory.
book() {
  out=$1
  shift
  best=
  for i in 1 2 3; do
    start=$(now)
    /usr/bin/time -f %M -o "$DIR/rss" "$BOOK" --pdf "$@" -o "$out"
    t=$(echo "$(now) - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best $(cat "$DIR/rss")"
}
chromium_pdf() {
  start=$(now)
  if timeout "$CHROMIUM_LIMIT" "$CHROMIUM" --headless --no-sandbox --disable-gpu --no-pdf-header-footer \
       --print-to-pdf="$2" "file://$1" > "$DIR/chromium.log" 2>&1 && [ -s "$2" ]; then
    echo "$(now) - $start" | bc
  else
    echo "none"
  fi
}
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
size() { du -k "$1" 2>/dev/null | cut -f1; }

report() {
  name=$1 ours=$2 theirs=$3 book_time=$4 rss=$5 chromium_time=$6
  echo
  echo "$name:"
  printf '  veldor-book  %9.3f s  %8s kB  %6s pages  peak %s kB\n' "$book_time" "$(size "$ours")" "$(pages "$ours")" "$rss"
  if [ "$chromium_time" = none ]; then
    echo "  chromium     no PDF within ${CHROMIUM_LIMIT} s"
  else
    printf '  chromium     %9.3f s  %8s kB  %6s pages  (%.1f x the time, %.1f x the size)\n' "$chromium_time" \
      "$(size "$theirs")" "$(pages "$theirs")" "$(echo "$chromium_time / $book_time" | bc -l)" \
      "$(echo "$(size "$theirs") / $(size "$ours")" | bc -l)"
  fi
}

set -- "$DIR"/91年*.HIK
YEAR=$(book "$DIR/year.pdf" "$@")
YEAR_CHROMIUM=$(chromium_pdf "$DIR/year.html" "$DIR/year-chromium.pdf")
BIG=$(book "$DIR/big.pdf" "$DIR/BIG.HIK")
BIG_CHROMIUM=$(chromium_pdf "$DIR/big.html" "$DIR/big-chromium.pdf")
report "a year (12 collections, 3600 haiku)" "$DIR/year.pdf" "$DIR/year-chromium.pdf" $YEAR "$YEAR_CHROMIUM"
report "the 100 000-haiku collection" "$DIR/big.pdf" "$DIR/big-chromium.pdf" $BIG "$BIG_CHROMIUM"
