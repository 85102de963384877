#!/usr/bin/env bash
# The libFuzzer targets (fuzz/): builds the fuzz configuration (clang, address and
# undefined-behaviour sanitizers) in build-fuzz/, then
#   scripts/fuzz.sh SECONDS    runs every target for SECONDS, at most nproc at once, each on a
#                              scratch copy of its seed corpus, and prints one line per target:
#                                fuzz target=NAME inputs=N crashes=K
#                              A crash's reproducer stays in the folder printed after the lines.
#   scripts/fuzz.sh --bounded  runs each target for a bounded number of inputs (its ctest run;
#                              what ./test does).
# Exits non-zero when the build fails or any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh SECONDS | --bounded" >&2
  exit 2
}
[[ $# -eq 1 ]] || usage
[[ "$1" == "--bounded" || "$1" =~ ^[1-9][0-9]*$ ]] || usage

scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DPLUMETTE_FUZZ=ON -DPLUMETTE_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)"

if [[ "$1" == "--bounded" ]]; then
  exec ctest --test-dir build-fuzz --output-on-failure -j2 -R '^fuzz\.'
fi

seconds="$1"
runs="build-fuzz/fuzz-runs/$(date +%Y%m%d-%H%M%S)"
mapfile -t targets < build-fuzz/fuzz-targets.txt

# One target: its corpus copied to scratch, libFuzzer for the given time, its log kept.
run_target() {
  local name="$1" dir="$runs/$1"
  mkdir -p "$dir/corpus" "$dir/crashes"
  cp -r "fuzz/corpus/$name/." "$dir/corpus/"
  local quiet=()
  # The server's endpoints log each unknown guest; libFuzzer's own lines still come through.
  [[ "$name" == server_endpoints ]] && quiet=(-close_fd_mask=2)
  # Long runs go for inputs: temporary files (the server's store, downloaded packs) on a
  # memory file system where there is one, so their syncs cost nothing, and no allocation
  # stacks kept (a kept reproducer run alone gives them).
  TMPDIR="$scratch_tmp" ASAN_OPTIONS="malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "build-fuzz/fuzz-bin/$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 \
    "${quiet[@]}" -artifact_prefix="$dir/crashes/" "$dir/corpus" >"$dir/log" 2>&1 || true
}

scratch_tmp="${TMPDIR:-/tmp}"
[[ -d /dev/shm && -w /dev/shm ]] && scratch_tmp=/dev/shm
parallel=$(nproc)
for name in "${targets[@]}"; do
  [[ -n "$name" ]] || continue
  while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
  run_target "$name" &
done
wait

crashed=0
for name in "${targets[@]}"; do
  [[ -n "$name" ]] || continue
  dir="$runs/$name"
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  crashes=$(find "$dir/crashes" -type f | wc -l)
  echo "fuzz target=$name inputs=${inputs:-0} crashes=$crashes"
  if [[ -z "$inputs" ]]; then
    crashed=1
    echo "fuzz target $name ended without its final figures (log: $dir/log)" >&2
  fi
  if ((crashes > 0)); then
    crashed=1
    echo "fuzz reproducers of $name kept in $dir/crashes/ (log: $dir/log)" >&2
  else
    rm -rf "$dir/corpus" # the generated inputs; the log stays
  fi
done
exit "$crashed"
