#!/usr/bin/env bash
# Runs the peer mesh simplifier and our minimizer on the same machine and the same
# grids (N x N vertices on the unit square: flat, quarter cylinder, dome; tolerance
# 1e-4), and prints, per grid, both times, the vertices each leaves, and the ratio
# peer / ours (above 1: ours is faster).
#
# On a shared machine a burst of load slows whichever side runs in it, so the two
# sides take turns: ROUNDS rounds, each the peer's REPS repetitions and then ours.
# Per round, each side's time is its median; the table gives the median over the
# rounds, the fastest round, and the per-round ratios (each round's peer against
# the same round's ours).
#
#   bench/minimize_vs_peer.sh            N=300 ROUNDS=5 REPS=5 bench/minimize_vs_peer.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build/release}"
source "$ROOT/bench/peers_dir.sh"
N="${N:-300}"
ROUNDS="${ROUNDS:-5}"
REPS="${REPS:-5}"

if [ ! -x "$BUILD/bench/bench_minimizer" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTORWAY_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target bench_minimizer
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for round in $(seq "$ROUNDS"); do
  echo "== round $round of $ROUNDS: peer mesh simplifier, then the decals mesh minimizer (grid ${N}x${N})"
  bash "$PEERS/run.sh" minimize "$N" "$REPS" 1e-4 > "$out/peer.$round.txt"
  MOTORWAY_MINIMIZER_GRID="$N" "$BUILD/bench/bench_minimizer" \
    --benchmark_filter="^minimize/(flat|cylinder|dome)-${N}x${N}\$" --benchmark_repetitions="$REPS" \
    --benchmark_report_aggregates_only=true 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' > "$out/ours.$round.txt"
  # one line per shape: round shape ours peer_off peer_on ours_left peer_left_off peer_left_on
  awk -v round="$round" '
    FNR == NR {
      if ($1 ~ /^(flat|cylinder|dome)$/ && ($2 == "off" || $2 == "on")) {
        peer[$1 "/" $2] = $8; left[$1 "/" $2] = $5
      }
      next
    }
    $1 ~ /^minimize\/(flat|cylinder|dome)-/ && $1 ~ /_median$/ { split($1, part, /[\/-]/); ours[part[2]] = $2 }
    $1 ~ /^(flat|cylinder|dome)-/ && NF >= 6 { split($1, p2, "-"); kept[p2[1]] = $2 - $3 }
    END {
      for (i = 1; i <= 3; ++i) {
        s = i == 1 ? "flat" : i == 2 ? "cylinder" : "dome"
        print round, s, ours[s], peer[s "/off"], peer[s "/on"], kept[s], left[s "/off"], left[s "/on"]
      }
    }' "$out/peer.$round.txt" "$out/ours.$round.txt" | tee -a "$out/rounds.txt"
done

echo
echo "== side by side over $ROUNDS rounds (ms: median of the round medians, fastest round in brackets)"
sort -k2,2 -k1,1n "$out/rounds.txt" | awk '
  function median(list, n,    i, j, t, a) {
    for (i = 1; i <= n; ++i) a[i] = list[i]
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function low(list, n,    i, m) { m = list[1]; for (i = 2; i <= n; ++i) if (list[i] < m) m = list[i]; return m }
  function report(    line) {
    line = sprintf("%-9s %7.2f [%6.2f] %7.2f [%6.2f] %7.2f [%6.2f] %6s %12s", shape, median(o, n), low(o, n),
                   median(f, n), low(f, n), median(g, n), low(g, n), kept, lf "/" lg)
    line = line sprintf("  %5.2f %5.2f  ", median(rf, n), median(rg, n))
    for (i = 1; i <= n; ++i) line = line sprintf(" %.2f", rb[i])
    print line
  }
  BEGIN {
    printf "%-9s %16s %16s %16s %6s %12s  %5s %5s   %s\n", "grid", "ours", "peer_off", "peer_on", "left",
           "peer_left", "off/o", "on/o", "per round: the faster peer mode / ours"
  }
  $2 != shape { if (n) report(); shape = $2; n = 0 }
  {
    ++n; o[n] = $3; f[n] = $4; g[n] = $5; rf[n] = $4 / $3; rg[n] = $5 / $3; rb[n] = ($4 < $5 ? $4 : $5) / $3
    kept = $6; lf = $7; lg = $8
  }
  END { if (n) report() }'
echo "(off/o and on/o: median over the rounds of each round's peer mode / ours)"
