#!/bin/sh
# The file selector's first listing beside ls -1 of the same folder: VELDOR
# started headless in a folder of 10 000 long names that share a stem (each
# needs a ~N alias), and in a folder of one file.
#   bench/selector_vs_ls.sh [build-dir]
set -eu
BUILD=${1:-build}
VELDOR="$(cd "$BUILD" && pwd)/veldor"
[ -x "$VELDOR" ] || { echo "no $VELDOR: build first (make build)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/many" "$WORK/one"
i=0
while [ $i -lt 10000 ]; do
  : > "$WORK/many/a long name that the members share $i.txt"
  i=$((i + 1))
done
: > "$WORK/one/only.txt"

# The best of five runs: a shared machine only ever slows a run down.
best() {
  b=
  for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
listing() { (cd "$1" && "$VELDOR" --headless --keys '' --dump-text "$WORK/dump.txt"); }

many=$(best listing "$WORK/many")
one=$(best listing "$WORK/one")
ls_many=$(best ls -1 "$WORK/many")
printf 'selector, 10 000 shared-stem names  %8.3f s\n' "$many"
printf 'selector, one file                  %8.3f s\n' "$one"
printf 'ls -1, 10 000 names                 %8.3f s\n' "$ls_many"
printf 'ratio to ls -1: %.1fx (goal <= 10x); to one file: %.1fx\n' \
  "$(echo "$many / $ls_many" | bc -l)" "$(echo "$many / $one" | bc -l)"
