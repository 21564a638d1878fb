#!/usr/bin/env bash
# The whole `motorway decal` process on the peer's exported targets against
# `wc -l` on the same file, in turns, ROUNDS rounds, all files in the page cache:
# once from the OBJ and once from a binary glTF of the same mesh (made once, by
# baking the whole target with a box around all of it). Each row gives the median
# wall time of the three processes, the command's own read and bake times, and
# the ratios to wc -l (the goal for the OBJ: within 10x).
#
#   bench/decal_read_vs_wc.sh            ROUNDS=7 CASES="sphere-1M knot-1M" bench/decal_read_vs_wc.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build/release}"
DATA="${MOTORWAY_PEER_DATA:-/tmp/motorway-peers/data}"
ROUNDS="${ROUNDS:-7}"
CASES="${CASES:-sphere-100k sphere-1M knot-100k knot-1M}"
BIN="$BUILD/apps/motorway/motorway"

if [ ! -x "$BIN" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOTORWAY_BUILD_TESTS=OFF >/dev/null
  cmake --build "$BUILD" --target motorway
fi
if [ ! -f "$DATA/sphere-1M.obj" ]; then
  source "$ROOT/bench/peers_dir.sh"
  bash "$PEERS/run.sh" decal --runs 1 --warmup 0 >/dev/null
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
seconds() {  # seconds of wall time of a command, its output to a file
  local log="$1"; shift
  local t0 t1
  t0=$(date +%s%N)
  "$@" > "$log" 2>&1
  t1=$(date +%s%N)
  echo "scale=6; ($t1 - $t0) / 1000000000" | bc
}

for c in $CASES; do
  # the peer's box as our projector (see shared/peers/README.md): position = centre + Z size.z / 2,
  # rotation with the columns (X, Z, -Y) as Euler angles (y, then x, then z), scale (size.x, size.z, size.y)
  python3 - "$DATA/$c.json" > "$out/$c.projectors.json" <<'PY'
import json, math, sys
b = json.load(open(sys.argv[1]))["box"]
X, Y, Z, s, c = b["axisX"], b["axisY"], b["axisZ"], b["size"], b["position"]
x = math.degrees(math.asin(max(-1, min(1, Y[1]))))
y = math.degrees(math.atan2(-Y[0], -Y[2]))
z = math.degrees(math.atan2(X[1], Z[1]))
p = [c[i] + Z[i] * s[2] / 2 for i in range(3)]
print(json.dumps({"projectors": [{"position": p, "rotation": [x, y, z], "scale": [s[0], s[2], s[1]],
                                  "cullingAngle": 180}]}))
PY
  "$BIN" decal "$DATA/$c.obj" --position 0 50 0 --scale 100 100 100 --culling-angle 180 -o "$out/$c.glb" >/dev/null
done

for round in $(seq "$ROUNDS"); do
  for c in $CASES; do
    w=$(seconds "$out/wc.log" wc -l "$DATA/$c.obj")
    o=$(seconds "$out/obj.log" "$BIN" decal "$DATA/$c.obj" --projectors "$out/$c.projectors.json" -o "$out/decal.obj")
    g=$(seconds "$out/glb.log" "$BIN" decal "$out/$c.glb" --projectors "$out/$c.projectors.json" -o "$out/decal.obj")
    ro=$(sed -nE 's/^read .*\(([0-9.]+) ms\)$/\1/p' "$out/obj.log")
    bo=$(sed -nE 's/.*baked in ([0-9.]+) ms.*/\1/p' "$out/obj.log")
    rg=$(sed -nE 's/^read .*\(([0-9.]+) ms\)$/\1/p' "$out/glb.log")
    tris=$(sed -nE 's/^wrote .*: ([0-9]+) triangles.*/\1/p' "$out/obj.log")
    echo "$round $c $w $o $g $ro $bo $rg $tris" | tee -a "$out/rounds.txt"
  done
done

echo
echo "== median over $ROUNDS rounds (ms; wall time of each whole process, files in the page cache)"
sort -k2,2 -k1,1n "$out/rounds.txt" | awk '
  function median(list, n,    i, j, t, a) {
    for (i = 1; i <= n; ++i) a[i] = list[i]
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  function report() {
    printf "%-12s %8.1f %9.1f %9.1f %9.1f %9.2f %9.1f %8.2f %8.2f %7d\n", name, 1e3 * median(w, n), 1e3 * median(o, n),
           median(ro, n), median(bo, n), median(o, n) / median(w, n), 1e3 * median(g, n), median(rg, n),
           median(g, n) / median(w, n), tris
  }
  BEGIN { printf "%-12s %8s %9s %9s %9s %9s %9s %8s %8s %7s\n", "case", "wc -l", "obj", "obj_read", "bake",
                 "obj/wc", "glb", "glb_read", "glb/wc", "tris" }
  $2 != name { if (n) report(); name = $2; n = 0 }
  { ++n; w[n] = $3; o[n] = $4; g[n] = $5; ro[n] = $6; bo[n] = $7; rg[n] = $8; tris = $9 }
  END { if (n) report() }'
