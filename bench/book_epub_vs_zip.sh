#!/bin/sh
# veldor-book --epub and --site of the 100 000-haiku collection beside
# zip -r of the same XHTML (the floor for packaging an e-book), in one run:
# the best wall time of three, the peak memory and the size of each.
#   bench/book_epub_vs_zip.sh [build-dir]
set -eu
BUILD=${1:-build}
BOOK="$BUILD/veldor-book"
MAKE="$BUILD/bench/book_bench_collections"
for b in "$BOOK" "$MAKE"; do
  [ -x "$b" ] || { echo "no $b: build first (make build)" >&2; exit 1; }
done
command -v zip > /dev/null || { echo "no zip: apt-get install zip" >&2; exit 1; }
DIR=$(mktemp -d /tmp/EPUBVSXXXXXX)
trap 'rm -rf "$DIR"' EXIT
"$MAKE" "$DIR" > /dev/null

now() { date +%s.%N; }
# The best of three runs of a command: "seconds peak-kB".
best() {
  best=
  for i in 1 2 3; do
    start=$(now)
    /usr/bin/time -f %M -o "$DIR/rss" "$@" > /dev/null
    t=$(echo "$(now) - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best $(cat "$DIR/rss")"
}
EPUB=$(best "$BOOK" --epub "$DIR/BIG.HIK" -o "$DIR/big.epub")
SITE=$(best sh -c "rm -rf '$DIR/site' && '$BOOK' --site '$DIR/site' '$DIR/BIG.HIK'")
# The same XHTML, unpacked, then packed again by zip.
mkdir "$DIR/unpacked" && (cd "$DIR/unpacked" && unzip -q ../big.epub)
XHTML=$(du -cb "$DIR"/unpacked/EPUB/*.xhtml | tail -n 1 | cut -f 1)
ZIP=$(best sh -c "cd '$DIR/unpacked' && rm -f ../again.zip && zip -qr ../again.zip EPUB/*.xhtml")
size() { du -sb "$1" | cut -f 1; }
printf '%-34s %9s %10s %12s\n' "" "seconds" "peak kB" "bytes"
printf '%-34s %9.3f %10s %12s\n' "veldor-book --epub" $EPUB "$(size "$DIR/big.epub")"
printf '%-34s %9.3f %10s %12s\n' "veldor-book --site" $SITE "$(size "$DIR/site")"
printf '%-34s %9.3f %10s %12s\n' "zip -r of its $XHTML bytes of XHTML" $ZIP "$(size "$DIR/again.zip")"
