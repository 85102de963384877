#!/usr/bin/env bash
# scripts/soak.sh MATCHES [--build-dir DIR] [plumette-soak options]
# Plays MATCHES bot matches against a reference game server of its own (127.0.0.1, a free
# port, a temporary data folder) with several game processes in parallel, and checks every
# player's coins: the start coins plus every reward and minus every charge the server
# acknowledged must equal the coins the server reports at the end. Prints
#   soak matches=N crashes=K coins_mismatch=M rss_growth_kib=G
# and exits non-zero on a crash, a match that could not finish or a coin mismatch.
# Without --build-dir it builds the release configuration in build/ (as ./play does) first;
# with it, it uses that build's binaries as they are. Other options go to plumette-soak
# (--players N, --seed N, --time-scale N, --keep).
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# < 1)); then
  echo "usage: scripts/soak.sh MATCHES [--build-dir DIR] [--players N] [--seed N] [--keep]" >&2
  exit 2
fi
matches="$1"
shift
build=""
args=()
while (($#)); do
  case "$1" in
    --build-dir) build="${2:?--build-dir needs a folder}"; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done

if [[ -z "$build" ]]; then
  scripts/deps.sh
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMETTE_TESTS=OFF > /dev/null
  cmake --build "$build" -j"$(nproc)" --target plumette-soak plumette-server
fi

# A player per two cores, two at least and six at most, unless told otherwise.
players=$(( $(nproc) / 2 ))
((players < 2)) && players=2
((players > 6)) && players=6
exec "$build/bin/plumette-soak" "$matches" --players "$players" "${args[@]}"
