#!/usr/bin/env bash
# The libFuzzer targets (fuzz/): builds the fuzz configuration (clang, address and
# undefined-behaviour sanitizers) in build-fuzz/, then
#   scripts/fuzz.sh SECONDS    runs every target for SECONDS, one core each (the slow server
#                              target gets the cores left over, up to four), each on a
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
  local extra=()
  # The server's endpoints log each unknown guest (libFuzzer's own lines still come through),
  # and each of their inputs runs up to sixteen requests on a real store, a hundred times
  # slower than the other targets' inputs: that target gets the cores the others leave, as
  # libFuzzer's fork mode (several workers on one corpus).
  [[ "$name" == server_endpoints ]] && extra=(-close_fd_mask=2 -fork="$slow_workers")
  # Long runs go for inputs: temporary files (the server's store, downloaded packs) on a
  # memory file system where there is one, so their syncs cost nothing, and no allocation
  # stacks kept (a kept reproducer run alone gives them).
  TMPDIR="$scratch_tmp" ASAN_OPTIONS="malloc_context_size=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
    "build-fuzz/fuzz-bin/$name" -max_total_time="$seconds" -print_final_stats=1 -timeout="$timeout" \
    "${extra[@]}" -artifact_prefix="$dir/crashes/" "$dir/corpus" >"$dir/log" 2>&1 || true
}

# An input running this long is a hang; well above any input's time, so that a pause of the
# whole machine (a virtual machine's snapshot stops every clock-watching target at once) is
# not taken for one.
timeout=120
scratch_tmp="${TMPDIR:-/tmp}"
[[ -d /dev/shm && -w /dev/shm ]] && scratch_tmp=/dev/shm
parallel=$(nproc)
# One core for each other target, the rest (one to four) for the slow one.
slow_workers=$((parallel - ${#targets[@]} + 1))
((slow_workers < 1)) && slow_workers=1
((slow_workers > 4)) && slow_workers=4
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
  # Fork mode's figures for all its workers are its last "#N:" line; a single process ends
  # with its stat lines.
  inputs=$(sed -n 's/^#\([0-9][0-9]*\): cov:.*/\1/p' "$dir/log" | tail -1)
  [[ -z "$inputs" ]] && inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  # Inputs slower than libFuzzer's report limit are kept as slow-unit-* beside the crashes,
  # to look at; they are not failures.
  crashes=$(find "$dir/crashes" -type f ! -name 'slow-unit-*' | wc -l)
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
