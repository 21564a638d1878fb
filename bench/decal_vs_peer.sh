#!/usr/bin/env bash
# Runs the peer decal generator and our decal benchmark one after the other, on the
# same machine and the same exported targets, and prints the ratios: the summary
# table at the end shows our cold time against the peer's median from this very
# export (peer/cold) and against one read of the target's arrays (cold/read).
#
#   bench/decal_vs_peer.sh            RUNS=3 bench/decal_vs_peer.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build/release}"
PEERS="${PEERS:-$ROOT/../shared/peers}"
RUNS="${RUNS:-7}"

if [ ! -x "$BUILD/bench/bench_decal" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTORWAY_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target bench_decal
fi

echo "== peer: three.js DecalGeometry (exports the targets it measures)"
bash "$PEERS/run.sh" decal --runs "$RUNS"
echo "== memory floor"
bash "$PEERS/run.sh" membw
echo "== motorway"
"$BUILD/bench/bench_decal" --benchmark_filter='^(bake|read)_(warm|cold)/'
