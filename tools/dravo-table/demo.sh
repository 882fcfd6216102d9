#!/usr/bin/env bash
# Plays one master game (the first, or the Nth given as $1) at a kv2 table through dravo-table:
# dravo-kv2 itself at both seats (red in this process, black in a child seat, over TCP on the
# loopback), headless. Prints each move with the client's notation and the result, and keeps
# the transcript, the pictures of both seats' windows and both saved records in a folder named
# at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
preset=${DRAVO_PRESET:-dev}
table="$root/build/$preset/bin/dravo-table"
games=${DRAVO_MASTER_GAMES:-"$root/../shared/testdata/master-games-1125.pgn"}
n=${1:-1}
if [[ ! -f "$games" ]]; then
  echo "demo: master games not found at $games" >&2
  exit 1
fi
out="$root/build/$preset/demo/kv2-game-$n"
rm -rf "$out"
mkdir -p "$out"
status=0
"$table" --client kv2 --pgn "$games" --game "$n" --frames "$out" --record "$out/game.mxq" |
  tee "$out/transcript.txt" || status=$?
echo "demo: transcript, pictures (red-*.png, black-*.png) and records (game.mxq, game-black.mxq) in $out"
exit "$status"
