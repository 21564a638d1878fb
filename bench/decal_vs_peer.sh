#!/usr/bin/env bash
# The peer decal generator and our decal bake, timed in the same run on the same
# machine and the same targets, taking turns: ROUNDS rounds, each the peer's RUNS
# runs per case and then our cold bakes (caches evicted before each bake, so the
# target is read from memory). Per round each side's time is its median; the table
# gives the median over the rounds and the per-round ratios (each round's peer
# against the same round's ours), next to one cold read of the target's arrays
# and the machine's memory-read floor (run.sh membw) for the target's bytes.
#
# The first round's peer run also exports the targets our benchmark reads, so both
# sides always work on exactly the same input.
#
#   bench/decal_vs_peer.sh            ROUNDS=5 RUNS=5 bench/decal_vs_peer.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build/release}"
source "$ROOT/bench/peers_dir.sh"
ROUNDS="${ROUNDS:-5}"
RUNS="${RUNS:-5}"
CASES="sphere-100k sphere-1M knot-100k knot-1M sphere-100k-deep"

if [ ! -x "$BUILD/bench/bench_decal" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTORWAY_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target bench_decal
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
filter="^(bake_cold|read_cold)/($(echo "$CASES" | tr ' ' '|'))/"
for round in $(seq "$ROUNDS"); do
  export_flag=()
  [ "$round" -gt 1 ] && export_flag=(--no-export)
  echo "== round $round of $ROUNDS: the peer ($RUNS runs per case), then ours"
  bash "$PEERS/run.sh" decal --runs "$RUNS" "${export_flag[@]}" > "$out/peer.$round.txt"
  "$BUILD/bench/bench_decal" --benchmark_filter="$filter" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' \
    > "$out/ours.$round.txt"
  # one line per case: round case peer_ms ours_ms read_ms
  awk -v round="$round" -v cases="$CASES" '
    FNR == NR { if (NF >= 9 && $6 ~ /^[0-9.]+$/) peer[$1] = $6; next }
    $1 ~ /^bake_cold\// { split($1, p, "/"); ours[p[2]] = $2 }
    $1 ~ /^read_cold\// { split($1, p, "/"); reads[p[2]] = $2 }
    END {
      n = split(cases, list, " ")
      for (i = 1; i <= n; ++i) if ((list[i] in peer) && (list[i] in ours))
        print round, list[i], peer[list[i]], ours[list[i]], reads[list[i]]
    }' "$out/peer.$round.txt" "$out/ours.$round.txt" | tee -a "$out/rounds.txt"
done

echo "== memory floor"
bash "$PEERS/run.sh" membw | tee "$out/membw.txt"
# the main-memory read bandwidth in GB/s: the first figure on the line that names main memory
gbps="$(grep -iE 'main memory|dram|memory' "$out/membw.txt" | grep -oE '[0-9]+(\.[0-9]+)? *GB/s' | head -1 |
  grep -oE '[0-9]+(\.[0-9]+)?')"

echo
echo "== side by side over $ROUNDS rounds (ms, median of the round medians; our cold bake reads the target from memory)"
sort -k2,2 -k1,1n "$out/rounds.txt" | awk -v gbps="${gbps:-0}" -v data="${MOTORWAY_PEER_DATA:-/tmp/motorway-peers/data}" '
  function median(list, n,    i, j, t, a) {
    for (i = 1; i <= n; ++i) a[i] = list[i]
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function report(    line, bytes, floor, cmd) {
    # the target bytes a bake must read: positions and normals (24 per vertex), indices (12 per triangle)
    cmd = "stat -c %s " data "/" name ".bin"; cmd | getline bytes; close(cmd)
    floor = gbps > 0 ? (bytes - 16) / (gbps * 1e6) : 0
    line = sprintf("%-17s %9.2f %9.3f %9.3f %9.3f %9.1f %9.2f %9.2f  ", name, median(p, n), median(o, n),
                   median(r, n), floor, median(q, n), median(o, n) / median(r, n), floor > 0 ? median(o, n) / floor : 0)
    for (i = 1; i <= n; ++i) line = line sprintf(" %.0f", q[i])
    print line
  }
  BEGIN {
    printf "%-17s %9s %9s %9s %9s %9s %9s %9s   %s\n", "case", "peer", "ours", "read", "floor", "peer/o",
           "o/read", "o/floor", "per round: peer / ours"
  }
  $2 != name { if (n) report(); name = $2; n = 0 }
  { ++n; p[n] = $3; o[n] = $4; r[n] = $5; q[n] = $3 / $4 }
  END { if (n) report() }'
echo "(read: one cold pass over the target arrays in our benchmark; floor: the target's bytes at run.sh membw's"
echo " main-memory bandwidth, ${gbps:-?} GB/s this run)"
