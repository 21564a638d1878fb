# Sourced by the bench/*.sh scripts: sets PEERS to the peer tools' folder
# (shared/peers beside a checkout), unless PEERS is set already. It is looked for
# beside the checkout and beside each folder above it, so a checkout anywhere under
# the folder that holds shared/ finds it (a worktree two levels down as well as a
# clone next to shared/).
if [ -z "${PEERS:-}" ]; then
  _dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  while [ "$_dir" != "/" ]; do
    if [ -x "$_dir/../shared/peers/run.sh" ] || [ -f "$_dir/../shared/peers/run.sh" ]; then
      PEERS="$(cd "$_dir/../shared/peers" && pwd)"
      break
    fi
    _dir="$(dirname "$_dir")"
  done
  unset _dir
fi
if [ -z "${PEERS:-}" ] || [ ! -f "$PEERS/run.sh" ]; then
  echo "no peer tools found: set PEERS to the folder that holds run.sh (shared/peers)" >&2
  exit 2
fi
