#!/usr/bin/env bash
# Runs the peer mesh simplifier and our minimizer on the same machine and the same
# grids (N x N vertices on the unit square: flat, quarter cylinder, dome; tolerance
# 1e-4), and prints, per grid, both times, the vertices each leaves, the ratio
# peer / ours (above 1: ours is faster), and the shape each leaves: a speed figure
# means nothing for a result that lost the surface. Ours: the largest distance
# either way between the grid and the result, and triangles facing against the
# surface (bench_minimizer measures both). The peer's: its own error estimate
# (relative to the mesh's extent, which is about 1 here) and its flipped triangles;
# it does not give its output, so its distance is not measured the same way.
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
  #   ours_deviation ours_folded peer_error_off peer_error_on peer_flipped_off peer_flipped_on
  awk -v round="$round" '
    FNR == NR {
      if ($1 ~ /^(flat|cylinder|dome)$/ && ($2 == "off" || $2 == "on")) {
        peer[$1 "/" $2] = $8; left[$1 "/" $2] = $5; error[$1 "/" $2] = $7; flipped[$1 "/" $2] = $13
      }
      next
    }
    $1 ~ /^minimize\/(flat|cylinder|dome)-/ && $1 ~ /_median$/ { split($1, part, /[\/-]/); ours[part[2]] = $2 }
    # summary: decal verts_in removed tris_out removed% ms [>]deviation folded(before) unused area
    $1 ~ /^(flat|cylinder|dome)-/ && NF >= 10 {
      split($1, p2, "-"); kept[p2[1]] = $2 - $3
      deviation[p2[1]] = ($(NF - 4) == ">" ? ">" : "") $(NF - 3); split($(NF - 2), f, "("); folded[p2[1]] = f[1]
    }
    END {
      for (i = 1; i <= 3; ++i) {
        s = i == 1 ? "flat" : i == 2 ? "cylinder" : "dome"
        print round, s, ours[s], peer[s "/off"], peer[s "/on"], kept[s], left[s "/off"], left[s "/on"],
              deviation[s], folded[s], error[s "/off"], error[s "/on"], flipped[s "/off"], flipped[s "/on"]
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
    line = line sprintf(" %9s %6s %19s %9s ", dev, fold, perr, pflip)
    for (i = 1; i <= n; ++i) line = line sprintf(" %.2f", rb[i])
    print line
  }
  BEGIN {
    printf "%-9s %16s %16s %16s %6s %12s  %5s %5s   %9s %6s %19s %9s  %s\n", "grid", "ours", "peer_off",
           "peer_on", "left", "peer_left", "off/o", "on/o", "deviation", "folded", "peer_error(off/on)",
           "peer_flip", "per round: the faster peer mode / ours"
  }
  $2 != shape { if (n) report(); shape = $2; n = 0 }
  {
    ++n; o[n] = $3; f[n] = $4; g[n] = $5; rf[n] = $4 / $3; rg[n] = $5 / $3; rb[n] = ($4 < $5 ? $4 : $5) / $3
    kept = $6; lf = $7; lg = $8; dev = $9; fold = $10; perr = $11 "/" $12; pflip = $13 "/" $14
  }
  END { if (n) report() }'
echo "(off/o and on/o: median over the rounds of each round's peer mode / ours; deviation and folded:"
echo " ours, measured on the result; peer_error and peer_flip: the peer's own error estimate and flipped"
echo " triangles, border free / locked; every round leaves the same shapes)"
