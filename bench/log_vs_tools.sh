#!/bin/sh
# The log road beside wc -l and grep -c over the same files, in one run:
# parsing and whole-log extraction with gathering of the generated 100 MB
# log (and beside its floor: the log read once and the collections' bytes
# written twice), and extraction of a 20 MB log whose month changes with
# every block of messages, beside one of the same size and months in runs. Once in a
# folder on tmpfs, where a sync costs nothing, and once on the disk, where
# the syncs before each collection's rename are the disk's cost.
#   bench/log_vs_tools.sh [build-dir]
set -eu
BUILD=${1:-build}
BENCH="$BUILD/bench/log_bench"
[ -x "$BENCH" ] || { echo "no $BENCH: build first (make build)" >&2; exit 1; }

# Output goes to a file: GNU grep stops at the first match when it
# writes to /dev/null.
# The best of five runs, as for the program.
seconds() {
  out=$1
  shift
  best=
  for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@" > "$out"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

run_in() {
  where=$1
  DIR=$(mktemp -d "$where/LOGVSXXXXXX")
  # The best of five runs: a shared machine only ever slows a run down.
  VELDOR_BENCH_DIR="$DIR" "$BENCH" --benchmark_filter='Parse|Extract' --benchmark_format=console \
    --benchmark_repetitions=5 > "$DIR/bench.txt" 2>&1
  INDENT=$(printf '\201\100\201\100\201\100\201\100\201\100')
  for LOG in BIG.LOG MONTHS.LOG RUNS.LOG; do
    cat "$DIR/$LOG" > /dev/null  # both tools and the program read from the page cache
  done
  WC=$(seconds "$DIR/tool.out" wc -l "$DIR/BIG.LOG")
  GREP=$(LC_ALL=C seconds "$DIR/tool.out" grep -c "^$INDENT" "$DIR/BIG.LOG")
  WC20=$(seconds "$DIR/tool.out" wc -l "$DIR/MONTHS.LOG")
  # The floor of the extraction with gathering: the log read once, the
  # collections' bytes written twice (on the disk, each copy synced).
  HIK_MB=$(sed -n 's/^BM_ExtractUnconditional.*collections_MB=\([0-9.]*\)M*.*/\1/p' "$DIR/bench.txt" | head -1)
  HIK_MB=$(printf '%.0f' "${HIK_MB:-0}")
  SYNC=
  [ "$(df --output=fstype "$DIR" | tail -1)" = tmpfs ] || SYNC=conv=fsync
  floor() {
    cat "$DIR/BIG.LOG" > /dev/null
    for copy in 1 2; do dd if=/dev/zero of="$DIR/FLOOR.$copy" bs=1M count="$HIK_MB" $SYNC 2> /dev/null; done
    rm -f "$DIR/FLOOR.1" "$DIR/FLOOR.2"
  }
  FLOOR=$(seconds "$DIR/tool.out" floor)
  best() {
    awk -v name="$1" '$1 ~ "^" name "/iterations:[0-9]+$" { if (min == "" || $2 < min) min = $2 }
                      END { print min / 1000 }' "$DIR/bench.txt"
  }
  PARSE=$(best BM_LogParse/100)
  EXTRACT=$(best BM_ExtractUnconditional)
  MONTHS=$(best BM_ExtractChangingMonths)
  RUNS=$(best BM_ExtractMonthRuns)
  RECORDS=$(sed -n 's/.*records_MB=\([0-9.]*\).*/\1/p' "$DIR/bench.txt" | head -1)
  PEAK=$(sed -n 's/.*peak_rise_MB=\([0-9.]*\).*/\1/p' "$DIR/bench.txt" | head -1)
  MB=$(du -m "$DIR/BIG.LOG" | cut -f1)
  MB20=$(du -m "$DIR/MONTHS.LOG" | cut -f1)
  echo
  echo "in $where ($(df --output=fstype "$DIR" | tail -1)):"
  printf '  %-44s %8.3f s\n' "wc -l, $MB MB" "$WC"
  printf '  %-44s %8.3f s  %5.1fx wc -l\n' "grep -c (haiku lines)" "$GREP" "$(echo "$GREP / $WC" | bc -l)"
  printf '  %-44s %8.3f s  %5.1fx wc -l  %5.1fx grep -c\n' "parse" "$PARSE" \
    "$(echo "$PARSE / $WC" | bc -l)" "$(echo "$PARSE / $GREP" | bc -l)"
  printf '  %-44s %8.3f s\n' "floor: the log read, $HIK_MB MB written twice${SYNC:+ and synced}" "$FLOOR"
  printf '  %-44s %8.3f s  %5.1fx wc -l  %5.1fx grep -c  %5.1fx floor\n' "extraction with gathering" "$EXTRACT" \
    "$(echo "$EXTRACT / $WC" | bc -l)" "$(echo "$EXTRACT / $GREP" | bc -l)" "$(echo "$EXTRACT / $FLOOR" | bc -l)"
  printf '  %-44s %8.3f s  %5.1fx wc -l\n' "wc -l, $MB20 MB, month changing every block" "$WC20" 1
  printf '  %-44s %8.3f s  %5.1fx wc -l\n' "extraction with gathering of it" "$MONTHS" \
    "$(echo "$MONTHS / $WC20" | bc -l)"
  printf '  %-44s %8.3f s\n' "the same with its months in runs of 400" "$RUNS"
  # Per byte: the changing months beside the same log with months in runs
  # (as many months, as many bytes), and beside the 100 MB log.
  printf '  %-44s %8.2fx\n' "changing months, per byte: to months in runs" "$(echo "$MONTHS / $RUNS" | bc -l)"
  printf '  %-44s %8.2fx\n' "changing months, per byte: to the $MB MB log" \
    "$(echo "($MONTHS / $MB20) / ($EXTRACT / $MB)" | bc -l)"
  printf '  %-44s %8.1f MB\n' "message records kept by the parse" "$RECORDS"
  printf '  %-44s %8.1f MB\n' "rise of peak resident memory in the parse" "$PEAK"
  printf '  %-44s %8.0f B\n' "of it a message" "$(sed -n 's/.*peak_B_per_msg=\([0-9.]*\).*/\1/p' "$DIR/bench.txt" | head -1)"
  rm -rf "$DIR"
}

[ -d /dev/shm ] && run_in /dev/shm
run_in "${VELDOR_DISK_DIR:-$(pwd)/$BUILD}"
