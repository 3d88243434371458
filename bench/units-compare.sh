#!/usr/bin/env bash
# Per conversion, Quantix's core beside GNU units, like for like: both read the same 10,000
# length conversions as text (a line "ENTRY FROM", then a line "TO"), look the unit names up,
# evaluate, convert and print every result with 6 significant digits. The units figure is a
# run on all 10,000 less a run on the first one (its start-up); Quantix's is one pass over
# the 10,000 in a fresh bench_conversions, from reading the file to the last line written.
# Runs are taken in turn; figures are medians of 9 each.
# usage: bench/units-compare.sh [BUILD_DIR]
set -euo pipefail
[ -n "${EPOCHREALTIME:-}" ] || { echo "needs bash 5 or later" >&2; exit 1; }
build=${1:-build/default}
bench=$build/bench/bench_conversions
[ -x "$bench" ] || { echo "missing $bench: build the default preset first" >&2; exit 1; }
command -v units >/dev/null || { echo "GNU units is missing: bash scripts/deps.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write "$work/all.txt"
head -n 2 "$work/all.txt" > "$work/one.txt"

run_units() { units -t -q -o %.6g < "$1"; }
run_quantix() { "$bench" "$work/all.txt" 2>&1 >/dev/null; } # prints its figures only

# Both must print the same values.
"$bench" "$work/all.txt" > "$work/quantix.out" 2>/dev/null
run_units "$work/all.txt" > "$work/units.out"
paste "$work/quantix.out" "$work/units.out" | awk '
    { d = $1 - $2; if (d < 0) d = -d; if (d > 1e-5 * ($2 < 0 ? -$2 : $2)) bad++ }
    END { if (NR != 10000 || bad) { printf "results differ: %d of %d lines\n", bad, NR; exit 1 } }'

# Wall time of a units run in microseconds, on bash's own clock.
time_units() {
    local start=${EPOCHREALTIME/[.,]/}
    run_units "$1" >/dev/null
    echo $((${EPOCHREALTIME/[.,]/} - start))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
: >"$work/all.us"; : >"$work/one.us"; : >"$work/quantix.ns"; : >"$work/core.ns"
for _ in $(seq 9); do
    time_units "$work/all.txt" >>"$work/all.us"
    time_units "$work/one.txt" >>"$work/one.us"
    figures=$(run_quantix)
    sed -n 's/.*quantix_ns_per_conversion=\([0-9.]*\).*/\1/p' <<<"$figures" >>"$work/quantix.ns"
    sed -n 's/.*evaluate_convert_text_ns=\([0-9.]*\).*/\1/p' <<<"$figures" >>"$work/core.ns"
done
all=$(median <"$work/all.us")
one=$(median <"$work/one.us")
units_ns=$(awk -v a="$all" -v o="$one" 'BEGIN { printf "%.1f", (a - o) * 1000 / 9999 }')
ours=$(median <"$work/quantix.ns")
core=$(median <"$work/core.ns")
echo "GNU units: $units_ns ns per conversion (10,000 in $((all / 1000)) ms, start-up $((one / 1000)) ms)"
echo "Quantix:   $ours ns per conversion (evaluate, convert and text alone: $core ns)"
awk -v u="$units_ns" -v q="$ours" 'BEGIN { printf "Quantix is %.1f times faster\n", u / q }'
