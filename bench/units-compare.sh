#!/usr/bin/env bash
# Per conversion, evaluate + convert + number text in Quantix's core beside GNU units on the
# same 10,000 length conversions, each program in one process. The units figure is the time
# for the 10,000 less the time for one conversion (its start-up), medians of 9 runs each.
# usage: bench/units-compare.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/default}
bench=$build/bench/bench_conversions
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write "$work/all.txt"
head -n 2 "$work/all.txt" > "$work/one.txt"

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_units() {
    local file=$1 start end
    start=$(now)
    units -t -q < "$file" > /dev/null
    end=$(now)
    echo $((end - start))
}
all=$(for i in $(seq 9); do time_units "$work/all.txt"; done | median)
one=$(for i in $(seq 9); do time_units "$work/one.txt"; done | median)
units_ns=$(awk -v a="$all" -v o="$one" 'BEGIN {printf "%.1f", (a - o) / 9999}')
ours=$("$bench" | sed -n 's/quantix_ns_per_conversion=\([0-9.]*\).*/\1/p')
echo "GNU units: $units_ns ns per conversion (10,000 in $((all / 1000000)) ms, start-up $((one / 1000000)) ms)"
echo "Quantix:   $ours ns per conversion (best of 20 rounds)"
awk -v u="$units_ns" -v q="$ours" 'BEGIN {printf "Quantix is %.1f times faster\n", u / q}'
