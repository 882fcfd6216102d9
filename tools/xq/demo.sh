#!/usr/bin/env bash
# Replays one master game (the first, or the Nth given as $1) through `xq play` and prints
# each move with the notation the deliverable writes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
xq="$root/build/${DRAVO_PRESET:-dev}/bin/xq"
engine=${XQ_ENGINE:-kv2}
games="$root/../shared/testdata/master-games-1125.pgn"
n=${1:-1}
if [[ ! -f "$games" ]]; then
  echo "demo: master games not found at $games" >&2
  exit 1
fi
block=$(awk -v n="$n" '/^\[Event /{g++} g==n' "$games")
echo "$block" | grep '^\['
moves=$(echo "$block" | grep -v '^\[' | tr ' ' '\n' | grep -E '^[a-i][0-9][a-i][0-9]$' | tr '\n' ' ')
"$xq" play "$engine" $moves
