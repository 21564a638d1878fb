#!/usr/bin/env bash
# The tween benchmark next to the peer's, in one run, and the ratios.
#
#   bash bench/tween_vs_peer.sh [path/to/bench_tween]
#
# Default binary: build/release/bench/bench_tween (cmake --preset release; cmake
# --build --preset release --target bench_tween). The peer runs through
# shared/peers/run.sh tween, found beside the checkout (override with PEERS_RUN
# or PEERS). Both do 100,000 float
# tweens, in-out sine, 50 warm-up and 300 measured frames; the figures are the
# median ns per tween update over the measured frames.
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BIN="${1:-$REPO/build/release/bench/bench_tween}"
if [ -z "${PEERS_RUN:-}" ]; then
  source "$REPO/bench/peers_dir.sh"
  PEERS_RUN="$PEERS/run.sh"
fi
if [ ! -x "$BIN" ]; then
  echo "no benchmark at $BIN: build it with" >&2
  echo "  cmake --preset release && cmake --build --preset release --target bench_tween" >&2
  exit 2
fi

ours="$("$BIN" --benchmark_filter='FloatTweens' 2>/dev/null)"
peer="$(bash "$PEERS_RUN" tween)"
echo "$ours" | grep -E '^BM_' || true
echo "$peer"

median_of() {  # our benchmark name -> its median ns per update
  echo "$ours" | grep -E "^BM_FloatTweens_$1/" | sed -E 's/.*ns_per_update_median=([0-9.e+-]+).*/\1/'
}
peer_median() {  # a peer line's label -> its median
  echo "$peer" | grep -F "$1" | sed -E 's|.*ns/tween-update median +([0-9.]+).*|\1|'
}

pointer="$(median_of Pointer)"
generic="$(median_of Generic)"
bare="$(median_of BareLoop)"
peer_direct="$(peer_median 'tween.update(t) loop')"
peer_group="$(peer_median 'Group.update')"
peer_floor="$(peer_median 'typed-array loop')"

echo
echo "median ns per tween update, this run"
awk -v p="$pointer" -v g="$generic" -v b="$bare" -v d="$peer_direct" -v gr="$peer_group" -v f="$peer_floor" 'BEGIN {
  printf "  ours, float pointer setter   %8.2f\n", p
  printf "  ours, std::function accessor %8.2f\n", g
  printf "  bare C++ loop (double sine)  %8.2f\n", b
  printf "  peer direct update loop      %8.2f   ours %5.1fx faster (pointer), %5.1fx (std::function)\n", d, d / p, d / g
  printf "  peer group update            %8.2f   ours %5.1fx faster (pointer)\n", gr, gr / p
  printf "  peer typed-array floor       %8.2f   ours %5.2fx faster (pointer)\n", f, f / p
  printf "  ours (pointer) / bare C++    %8.2f\n", p / b
}'
