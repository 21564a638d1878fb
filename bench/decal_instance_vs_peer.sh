#!/usr/bin/env bash
# Runs the peer decal generator and our decals-instance benchmark one after the
# other, on the same machine and the same exported targets; the summary at the end
# prints our time for 25, 50 and 100 projectors against the peer building the same
# decals (from this very export), and the skinned-against-static ratio.
#
#   bench/decal_instance_vs_peer.sh            RUNS=3 bench/decal_instance_vs_peer.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build/release}"
PEERS="${PEERS:-$ROOT/../shared/peers}"
# A worktree sits one level deeper than the main tree.
[ -d "$PEERS" ] || PEERS="$ROOT/../../shared/peers"
RUNS="${RUNS:-3}"

if [ ! -x "$BUILD/bench/bench_decal_instance" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTORWAY_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target bench_decal_instance
fi

echo "== peer: the decal generator of the peer harness (exports the targets it measures)"
bash "$PEERS/run.sh" decal --runs "$RUNS" --cases knot-100k,sphere-1M
echo "== motorway"
"$BUILD/bench/bench_decal_instance" "$@"
