#!/bin/sh
# The shuffled file of a generated collection of N haiku at each of the six
# clock offsets, and the deletion of its first haiku, beside sort of the
# same file; with the peak resident memory of each run of the program.
# Headless runs of the whole program, from the file listing on.
#   bench/shuffle_vs_sort.sh [path/to/veldor] [N ...]
# Sizes 100000 and 1000000 by default; VELDOR_BENCH_RUNS runs of each
# (3 by default), the best taken.
set -eu
BIN=$(readlink -f "${1:-build/veldor}")
[ -x "$BIN" ] || { echo "no veldor binary at $BIN" >&2; exit 2; }
[ $# -gt 0 ] && shift
SIZES=${*:-100000 1000000}
WORK=$(mktemp -d "${VELDOR_BENCH_TMP:-/tmp}/SHUFVSXXXXXX")
trap 'rm -rf "$WORK"' EXIT
NAME=91年05月.HIK
OPEN_SHUFFLE='{down}{down}{enter}{down}{down}{down}{down}{enter}'
OPEN_DELETION='{down}{down}{enter}{down}{down}{down}{enter}'

sj() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
SPACES=$(sj '　　　　　　　　　　　　　　　　')

# N lines of 79 bytes and CR LF: three kanji drawn at random (the sort
# key), the rest of the haiku field, the pen name after its bracket.
collection() {
  LC_ALL=C awk -v n="$1" -v hdr="$(sj '【91年05月投句一覧】')" \
      -v body="$(sj 'の野をゆく人の影')$SPACES" -v pad="$(sj '　　　　')" \
      -v pen="   $(sj '【花子　　　】')" 'BEGIN {
    srand(1)
    printf "%s\r\n\r\n", hdr
    for (i = 0; i < n; i++) {
      head = ""
      for (k = 0; k < 3; k++)
        head = head sprintf("%c%c", 137 + int(rand() * 23), 64 + int(rand() * 28))
      printf "%s%s%s%s\r\n", head, body, pad, pen
    }
  }'
}

# The best of the runs: a shared machine only ever slows a run down.
RUNS=${VELDOR_BENCH_RUNS:-3}
best_of_runs() {
  best=
  run=0
  while [ $run -lt "$RUNS" ]; do
    run=$((run + 1))
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

# veldor KEYS SECOND: one headless run in the collection's folder; its
# peak resident memory (kB) goes to $WORK/rss.
veldor() {
  (cd "$WORK/dir" && /usr/bin/time -f '%M' -o "$WORK/rss" \
    "$BIN" --headless --clock "1991-05-12 21:00:$2" --keys "$1" > /dev/null)
}

sort_it() { LC_ALL=C sort "$WORK/dir/$NAME" > "$WORK/sorted"; }

for N in $SIZES; do
  mkdir -p "$WORK/dir"
  collection "$N" > "$WORK/dir/$NAME"
  cat "$WORK/dir/$NAME" > /dev/null  # both read from the page cache
  KB=$(du -k "$WORK/dir/$NAME" | cut -f1)
  SORT=$(best_of_runs sort_it)
  echo
  echo "$N haiku, $KB kB; LC_ALL=C sort $SORT s"
  for S in 00 10 20 30 40 50; do
    T=$(best_of_runs veldor "$OPEN_SHUFFLE{enter}{enter}" "$S")
    RSS=$(cat "$WORK/rss")
    printf '  shuffle, offset %d        %8.3f s  %6.2fx sort  peak %7d kB  %5.2fx the file\n' \
      "$((${S#0} / 10))" "$T" "$(echo "$T / $SORT" | bc -l)" "$RSS" "$(echo "$RSS / $KB" | bc -l)"
  done
  cp "$WORK/dir/$NAME" "$WORK/whole"
  delete_one() {
    cp "$WORK/whole" "$WORK/dir/$NAME"
    veldor "$OPEN_DELETION{space}{enter}{enter}" 00
  }
  T=$(best_of_runs delete_one)
  RSS=$(cat "$WORK/rss")
  [ "$(wc -l < "$WORK/dir/$NAME")" -eq $((N + 1)) ] || { echo "the deletion left a wrong count" >&2; exit 1; }
  # The copy is part of each run: take its time off.
  copy_only() { cp "$WORK/whole" "$WORK/dir/$NAME"; }
  CP=$(best_of_runs copy_only)
  T=$(echo "$T - $CP" | bc)
  printf '  deleting one haiku       %8.3f s  %6.2fx sort  peak %7d kB\n' \
    "$T" "$(echo "$T / $SORT" | bc -l)" "$RSS"
  rm -rf "$WORK/dir" "$WORK/whole"
done
