#!/usr/bin/env bash
# Runs the peer mesh simplifier and our minimizer one after the other, on the same
# machine and the same grids (N x N vertices on the unit square: flat, quarter
# cylinder, dome; tolerance 1e-4), and prints, per grid, both times, the vertices
# each leaves, and the ratio peer / ours (above 1: ours is faster).
#
#   bench/minimize_vs_peer.sh            N=300 REPS=7 bench/minimize_vs_peer.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build/release}"
PEERS="${PEERS:-$ROOT/../shared/peers}"
N="${N:-300}"
REPS="${REPS:-7}"

if [ ! -x "$BUILD/bench/bench_minimizer" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTORWAY_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target bench_minimizer
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
echo "== peer: mesh simplifier, grid ${N}x${N}, target error 1e-4"
bash "$PEERS/run.sh" minimize "$N" "$REPS" 1e-4 | tee "$out/peer.txt"
echo "== motorway: decals mesh minimizer, same grids, tolerances 1e-4 / 1e-4"
MOTORWAY_MINIMIZER_GRID="$N" "$BUILD/bench/bench_minimizer" \
  --benchmark_filter="^minimize/(flat|cylinder|dome)-${N}x${N}\$" --benchmark_repetitions="$REPS" \
  --benchmark_report_aggregates_only=true | sed 's/\x1b\[[0-9;]*m//g' | tee "$out/ours.txt"

echo
echo "== side by side (median ms)"
awk -v n="$N" '
  FNR == NR {
    if ($1 ~ /^(flat|cylinder|dome)$/ && ($2 == "off" || $2 == "on")) {
      peer[$1 "/" $2] = $8; left[$1 "/" $2] = $5
    }
    next
  }
  $1 ~ /^minimize\/(flat|cylinder|dome)-/ && $1 ~ /_median$/ {
    split($1, part, /[\/-]/); shape = part[2]; ours[shape] = $2
  }
  $1 ~ /^(flat|cylinder|dome)-/ && NF >= 6 { split($1, p2, "-"); kept[p2[1]] = $2 - $3 }
  END {
    printf "%-9s %12s %12s %12s %10s %10s %12s %12s\n", "grid", "ours_ms", "peer_off_ms", "peer_on_ms", "ours_left", "peer_left", "off/ours", "on/ours"
    for (i = 1; i <= 3; ++i) {
      s = i == 1 ? "flat" : i == 2 ? "cylinder" : "dome"
      o = ours[s]
      printf "%-9s %12.2f %12.2f %12.2f %10s %10s %12.2f %12.2f\n", s, o, peer[s "/off"], peer[s "/on"], kept[s], left[s "/off"] "/" left[s "/on"], peer[s "/off"] / o, peer[s "/on"] / o
    }
  }' "$out/peer.txt" "$out/ours.txt"
