#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD_DIR, each for SECONDS, from its saved inputs in
# fuzz/corpus/<name>/; new inputs go to BUILD_DIR/corpus/<name>/, crashes to
# BUILD_DIR/artifacts/<name>/. With --merge, folds those new inputs into fuzz/corpus/ instead.
#   fuzz/run-fuzz.sh BUILD_DIR SECONDS [NAME...]
#   fuzz/run-fuzz.sh --merge BUILD_DIR [NAME...]
set -euo pipefail

merge=0
if [ "${1:-}" = "--merge" ]; then
  merge=1
  shift
fi
build=${1:?build folder}
shift
seconds=600
if [ $merge -eq 0 ]; then
  seconds=${1:?seconds}
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && names+=("$(basename "$exe" | sed 's/^fuzz_//')")
  done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "run-fuzz: no fuzz targets in $build/fuzz" >&2
  exit 1
fi

status=0
for name in "${names[@]}"; do
  exe="$build/fuzz/fuzz_$name"
  saved="$here/corpus/$name"
  found="$build/corpus/$name"
  if [ ! -x "$exe" ]; then
    echo "run-fuzz: no target $name ($exe)" >&2
    exit 1
  fi
  mkdir -p "$saved" "$found" "$build/artifacts/$name"
  if [ $merge -eq 1 ]; then
    echo "== merging $found into $saved"
    # Edges only, not hit counts: the saved corpus keeps one input per new branch.
    "$exe" -merge=1 -use_counters=0 "$saved" "$found"
    continue
  fi
  echo "== $name for $seconds s"
  if ! "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$build/artifacts/$name/" "$found" "$saved"; then
    echo "run-fuzz: $name found a fault; its input is in $build/artifacts/$name/" >&2
    status=1
  fi
done
exit $status
