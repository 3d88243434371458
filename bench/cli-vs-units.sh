#!/usr/bin/env bash
# Whole-process benchmark of quantix-cli against GNU units (Debian package "units"):
# the same 10,000 length conversions in batch mode, and one conversion (start-up).
# Usage: bench/cli-vs-units.sh [BUILD_DIR]   (default build/default; RUNS=n repeats, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${EPOCHREALTIME:-}" ] || { echo "needs bash 5 or later" >&2; exit 1; }

build=${1:-build/default}
runs=${RUNS:-5}
count=10000
cli=$build/bin/quantix-cli
maker=$build/bench/make_bench_package
for tool in "$cli" "$maker"; do
    [ -x "$tool" ] || { echo "missing $tool: build with cmake --preset default first" >&2; exit 1; }
done
command -v units >/dev/null || { echo "GNU units is missing: bash scripts/deps.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/packages"
"$maker" "$work/packages"

# Length units both programs know by the same symbol and meaning.
awk -v n="$count" 'BEGIN {
    srand(42)
    split("mm cm m km in ft yd mi nmi furlong", u, " ")
    for (i = 0; i < n; i++) {
        v = sprintf("%.3f", 1 + rand() * 999)
        a = u[1 + int(rand() * 10)]; b = u[1 + int(rand() * 10)]
        print v " " a " " b > "/dev/stderr"
        print v " " a; print b
    }
}' >"$work/units.in" 2>"$work/quantix.in"

# Both print 6 significant digits and must give the same values.
"$cli" -d "$work/packages" <"$work/quantix.in" >"$work/quantix.out"
units -t -o %.6g <"$work/units.in" >"$work/units.out"
paste "$work/quantix.out" "$work/units.out" | awk -v n="$count" '
    { d = $1 - $2; if (d < 0) d = -d; if (d > 1e-5 * ($2 < 0 ? -$2 : $2)) bad++ }
    END { if (NR != n || bad) { printf "results differ: %d of %d lines\n", bad, NR; exit 1 }
          printf "results agree on all %d conversions\n", NR }'

# Median wall time in microseconds of `runs` runs of a command. The clock is bash's own, so
# no extra process is started around the one timed.
median_us() {
    local times=() start end
    for ((r = 0; r < runs; r++)); do
        start=${EPOCHREALTIME/[.,]/}
        "$@" >/dev/null
        end=${EPOCHREALTIME/[.,]/}
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
batch_quantix() { "$cli" -d "$work/packages" <"$work/quantix.in"; }
batch_units() { units -t -o %.6g <"$work/units.in"; }
one_quantix() { "$cli" -d "$work/packages" 3 ft m; }
one_units() { units -t -o %.6g '3 ft' m; }

bq=$(median_us batch_quantix)
bu=$(median_us batch_units)
runs=$((runs * 4))
oq=$(median_us one_quantix)
ou=$(median_us one_units)

awk -v n="$count" -v bq="$bq" -v bu="$bu" -v oq="$oq" -v ou="$ou" 'BEGIN {
    printf "%-12s %14s %16s %16s\n", "program", "batch (ms)", "conversions/s", "one conv. (ms)"
    printf "%-12s %14.1f %16.0f %16.2f\n", "quantix-cli", bq / 1000, n / (bq / 1e6), oq / 1000
    printf "%-12s %14.1f %16.0f %16.2f\n", "units", bu / 1000, n / (bu / 1e6), ou / 1000
    printf "conversions per second: quantix-cli %.1f times units; one conversion: %.2f times the time of units\n",
           bu / bq, oq / ou
}'
