#!/usr/bin/env bash
# Makes the shipped level pack: new levels 39 to 100 of the first world and 2 to 60 of the
# second, then one level text with the built-in levels first. The same tool makes the same
# bytes, so `make test` runs this again and compares.
#
#   data/packs/make-pack.sh TRAILMAZE-LEVELS OUTDIR
set -euo pipefail
tool=$1
out=$2
mkdir -p "$out"
"$tool" generate --world 1 --count 62 --seed 1 --size 7x7..10x10 --pieces 4..5 --necessary 2..6 \
  --out "$out/w1-new.json" > "$out/w1-new.txt"
"$tool" generate --world 2 --count 59 --seed 2 --size 6x6..10x10 --pieces 3..5 --necessary 1..5 \
  --out "$out/w2-new.json" > "$out/w2-new.txt"
"$tool" pack --out "$out/trailmaze-pack.json" --w1 "$out/w1-new.json" --w2 "$out/w2-new.json"
