#!/usr/bin/env bash
# Compares the batch conversion of plinmark-batch with PROJ's cs2cs on the same points of
# the State Plane North zone, in both directions: geodetic to State Plane North in US
# survey feet, and back. Every figure is a whole run of the program (start-up, reading,
# converting, writing); each run is repeated and the median is reported.
#
#   bench/compare_cs2cs.sh [--build DIR] [--points N] [--runs R] [--memory LINES]
#
# --build   the build directory holding bench/plinmark-batch (default: build)
# --points  points per run (default 1000000)
# --runs    timed runs of each program and direction (default 5)
# --memory  also convert a batch of LINES lines once under /usr/bin/time -v and report the
#           peak resident memory (default: skipped)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
points=1000000
runs=5
memory_lines=0
while (($#)); do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --points) points=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --memory) memory_lines=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

batch=$build/bench/plinmark-batch
if [ ! -x "$batch" ]; then
    echo "$batch not found: build the target plinmark-batch first" >&2
    exit 2
fi
command -v cs2cs >/dev/null || { echo "cs2cs not found (Debian package proj-bin)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# State Plane North: the zone's definition in PROJ terms, output in US survey feet.
spc_north=(+proj=lcc +lat_1=46.766666666666666 +lat_2=45.56666666666667
    +lat_0=45.166666666666664 +lon_0=-90 +x_0=600000 +y_0=0 +ellps=GRS80 +units=us-ft)
geodetic=(+proj=longlat +ellps=GRS80)

# Random points inside the zone (latitude 45 24' to 46 59' N, longitude 88 12' to 92 48' W), one
# list of packed DMS for plinmark (name, latitude, longitude west positive) and the same
# points in decimal degrees for cs2cs (longitude east positive, then latitude).
generate() { # count ll_csv ll_txt
    awk -v n="$1" -v csv="$2" -v txt="$3" '
    function angle(d, m) { # seconds with five decimals; sets S and F
        S = int(rand() * 60); F = int(rand() * 100000)
        return d + m / 60 + (S + F / 100000) / 3600
    }
    BEGIN {
        srand(20240101)
        for (i = 1; i <= n; i++) {
            lat_d = 45 + int(rand() * 2); lat_m = int(rand() * 60)
            if (lat_d == 45 && lat_m < 24) lat_m += 24
            lat = angle(lat_d, lat_m); lat_s = S; lat_f = F
            lon_d = 88 + int(rand() * 5); lon_m = int(rand() * 60)
            if (lon_d == 88 && lon_m < 12) lon_m += 12
            if (lon_d == 92 && lon_m > 48) lon_m -= 12
            lon = angle(lon_d, lon_m); lon_s = S; lon_f = F
            printf "P%07d,%d.%02d%02d%05d,%d.%02d%02d%05d\n", i, lat_d, lat_m, lat_s, lat_f,
                lon_d, lon_m, lon_s, lon_f > csv
            printf "%.12f %.12f\n", -lon, lat > txt
        }
    }'
}

echo "Generating $points points in State Plane North ..."
generate "$points" "$work/ll.csv" "$work/ll.txt"
# The grid points for the inverse: cs2cs's own forward results, given to both programs.
cs2cs "${geodetic[@]}" +to "${spc_north[@]}" -f %.4f <"$work/ll.txt" >"$work/ne.txt"
awk '{ printf "P%07d,%s,%s\n", NR, $2, $1 }' "$work/ne.txt" >"$work/ne.csv"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.6f\n", b - a }'; }
median() {
    sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs the two commands of one direction in turn, runs times each, and prints both
# medians and the ratio of points per second.
compare() { # label plinmark-args... -- cs2cs-args...
    local label=$1; shift
    local plin=() cs=()
    while [ "$1" != "--" ]; do plin+=("$1"); shift; done
    shift
    cs=("$@")
    local tp=() tc=() start
    for ((r = 0; r < runs; r++)); do
        start=$(now)
        "$batch" "${plin[@]}" >/dev/null
        tp+=("$(elapsed "$start")")
        start=$(now)
        cs2cs "${cs[@]}" >"$work/cs2cs.out"
        tc+=("$(elapsed "$start")")
    done
    local mp mc
    mp=$(printf '%s\n' "${tp[@]}" | median)
    mc=$(printf '%s\n' "${tc[@]}" | median)
    awk -v l="$label" -v n="$points" -v p="$mp" -v c="$mc" 'BEGIN {
        printf "%-30s plinmark-batch %6.3f s %9.0f points/s", l, p, n / p
        printf " | cs2cs %6.3f s %9.0f points/s | ratio %.2f\n", c, n / c, c / p }'
}

echo "Median of $runs whole runs each:"
compare "geodetic -> SPC North (sft)" \
    Geodetic "" Meters "State Plane" North "Survey ft" "$work/ll.csv" "$work/out_ne.csv" -- \
    "${geodetic[@]}" +to "${spc_north[@]}" -f %.4f "$work/ll.txt"
# Both programs must have computed the same points: the largest difference in north and
# east over all lines, in survey feet.
paste -d' ' "$work/out_ne.csv" "$work/cs2cs.out" | tr -d ',' | awk '
    { dn = $2 - $7; de = $3 - $6; if (dn < 0) dn = -dn; if (de < 0) de = -de
      if (dn > m) m = dn; if (de > m) m = de }
    END { printf "largest difference from cs2cs, geodetic -> SPC North: %.4f sft\n", m }'
compare "SPC North (sft) -> geodetic" \
    "State Plane" North "Survey ft" Geodetic "" Meters "$work/ne.csv" "$work/out_ll.csv" -- \
    -I "${geodetic[@]}" +to "${spc_north[@]}" -f %.10f "$work/ne.txt"
paste -d' ' "$work/out_ll.csv" "$work/cs2cs.out" | tr -d ',' | awk '
    function dd(x,  d, m) { # packed DMS to degrees
        d = int(x); m = int((x - d) * 100 + 1e-10); return d + m / 60 + ((x - d) * 100 - m) / 36
    }
    { dl = (dd($2) - $5) * 3600; dg = (dd($3) + $4) * 3600
      if (dl < 0) dl = -dl; if (dg < 0) dg = -dg
      if (dl > m) m = dl; if (dg > m) m = dg }
    END { printf "largest difference from cs2cs, SPC North -> geodetic: %.6f arc-seconds\n", m }'

if ((memory_lines > 0)); then
    echo "Peak resident memory of a $memory_lines-line batch (geodetic -> SPC North):"
    generate "$memory_lines" "$work/big.csv" /dev/null
    /usr/bin/time -v "$batch" Geodetic "" Meters "State Plane" North "Survey ft" \
        "$work/big.csv" "$work/big_out.csv" 2>"$work/time.txt" >/dev/null
    grep -E "Maximum resident set size|Elapsed" "$work/time.txt"
    wc -l <"$work/big_out.csv" | awk '{ print "output lines: " $1 }'
fi
