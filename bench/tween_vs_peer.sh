#!/usr/bin/env bash
# The tween benchmark beside the peer's, in one run: the two sides take turns over
# rounds (ours, peer, ours, peer, ...), so a burst of load on this shared machine
# falls on both, and the table gives medians over the rounds.
#
#   bash bench/tween_vs_peer.sh [rounds=5] [path/to/bench_tween]
#
# Default binary: build/release/bench/bench_tween (cmake --preset release; cmake
# --build --preset release --target bench_tween). The peer runs through
# shared/peers/run.sh tween, found beside the checkout or a folder above it
# (override with PEERS_RUN or PEERS). Both do 100,000 float tweens, in-out sine, 50 warm-up and 300
# measured frames; a round's figure is the median ns per tween update over its
# measured frames.
#
# The yardstick for our scheduler's overhead is BareLoopFloat: the scheduler's own
# maths (float, its polynomial sine) in a plain loop. BareLoop (double, the C
# library's sine) is slower maths, so a ratio against it would flatter us; it is
# shown for reference only.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO="$(cd "$HERE/.." && pwd)"
ROUNDS="${1:-5}"
BIN="${2:-$REPO/build/release/bench/bench_tween}"
if [ -z "${PEERS_RUN:-}" ]; then
  source "$REPO/bench/peers_dir.sh"
  PEERS_RUN="$PEERS/run.sh"
fi
if [ ! -x "$BIN" ]; then
  echo "no benchmark at $BIN: build it with" >&2
  echo "  cmake --preset release && cmake --build --preset release --target bench_tween" >&2
  exit 2
fi
if [ ! -f "$PEERS_RUN" ]; then
  echo "no peer harness at $PEERS_RUN (expected ../shared/peers beside the repository; set PEERS_RUN)" >&2
  exit 2
fi

rows=""  # one line per round: pointer generic bareFloat bareDouble peerDirect peerGroup peerFloor
for round in $(seq 1 "$ROUNDS"); do
  ours="$("$BIN" --benchmark_filter='FloatTweens_(Pointer|Generic|BareLoop|BareLoopFloat)/' 2>/dev/null)"
  peer="$(bash "$PEERS_RUN" tween)"
  ours_median() {
    echo "$ours" | grep -E "^BM_FloatTweens_$1/" | sed -E 's/.*ns_per_update_median=([0-9.e+-]+).*/\1/' | head -n 1
  }
  peer_median() {
    echo "$peer" | grep -F "$1" | sed -E 's|.*ns/tween-update median +([0-9.]+).*|\1|' | head -n 1
  }
  row="$(ours_median Pointer) $(ours_median Generic) $(ours_median BareLoopFloat) $(ours_median BareLoop)"
  row="$row $(peer_median 'tween.update(t) loop') $(peer_median 'Group.update') $(peer_median 'typed-array loop')"
  for value in $row; do
    case "$value" in ''|*[!0-9.e+-]*) echo "round $round: could not read a figure (row: $row)" >&2; exit 1 ;; esac
  done
  [ "$(echo "$row" | wc -w)" -eq 7 ] || { echo "round $round: missing figures (row: $row)" >&2; exit 1; }
  rows="$rows$row"$'\n'
  echo "round $round: $row" | awk '{ printf "round %s ours %.2f  bare float %.2f  peer direct %.2f  ns/update\n", $2, $3, $5, $7 }'
done

echo
printf '%s' "$rows" | awk -v rounds="$ROUNDS" '
  function median(col,   n, i, j, t, v) {
    n = 0
    for (i = 1; i <= NR; ++i) v[++n] = cell[i, col]
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function ratioMedian(a, b,   n, i, j, t, v) {  # median over rounds of cell[a] / cell[b]
    n = 0
    for (i = 1; i <= NR; ++i) v[++n] = cell[i, a] / cell[i, b]
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { for (c = 1; c <= NF; ++c) cell[NR, c] = $c }
  END {
    printf "medians over %d alternating rounds, ns per tween update\n", rounds
    printf "  ours, float pointer setter     %8.2f\n", median(1)
    printf "  ours, std::function accessor   %8.2f\n", median(2)
    printf "  loop with the scheduler maths  %8.2f   ours / loop %5.2f (goal <= 2)\n", median(3), ratioMedian(1, 3)
    printf "  loop in double, C sine (ref.)  %8.2f\n", median(4)
    printf "  peer direct update loop        %8.2f   peer / ours %5.1f (goal >= 5)\n", median(5), ratioMedian(5, 1)
    printf "  peer group update              %8.2f   peer / ours %5.1f\n", median(6), ratioMedian(6, 1)
    printf "  peer typed-array floor         %8.2f   peer / ours %5.2f\n", median(7), ratioMedian(7, 1)
    printf "  goal for ours: <= 10 ns per update\n"
  }'
