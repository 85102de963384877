#!/usr/bin/env bash
# The crash test: kill -9 of the game server under load and of the game during its settings
# saves, COUNT times each.
#
#   scripts/crash-test.sh COUNT [BUILD_DIR]
#
# The server half (plumette-crashload server): guests play from several clients (dress
# purchases, match starts with and without a power-up, won and lost results, chibis woken)
# while the real plumette-server is killed at a random moment and restarted on the same store;
# after each restart every acknowledged change must be there (coins exactly, level, dresses,
# best scores) and PRAGMA integrity_check must answer ok. The client half: a real headless
# plumette signed in as a guest switches the music on and off on the options screen, a save
# of its settings store each time, and is killed at a random moment of it; the settings file
# must then read back whole. Prints
#   crash kills=N acknowledged=M lost=L corrupt=C
# (both halves summed; a details line before it) and exits non-zero when anything was lost or
# corrupt, or the test could not run. Without BUILD_DIR it builds build/ (Release) first; with
# one it uses that build's executables as they are (ctest does).
set -euo pipefail
cd "$(dirname "$0")/.."

count="${1:-}"
[[ "$count" =~ ^[0-9]+$ ]] || { echo "usage: scripts/crash-test.sh COUNT [BUILD_DIR]" >&2; exit 2; }
build="${2:-}"
if [[ -z "$build" ]]; then
  build=build
  scripts/deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLUMETTE_TESTS=OFF > /dev/null
  cmake --build "$build" -j"$(nproc)" --target plumette plumette-server plumette-crashload packs > /dev/null
fi
server_exe="$build/bin/plumette-server"
game_exe="$build/bin/plumette"
tool="$build/tools/crashload/plumette-crashload"
packs="$build/packs"
for f in "$server_exe" "$game_exe" "$tool"; do
  [[ -x "$f" ]] || { echo "crash test: $f is missing" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/plumette-crash.XXXXXX")
server_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [[ -n "${PLUMETTE_CRASH_KEEP:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT

# --- the server half ---------------------------------------------------------------------
set +e
server_line=$("$tool" server "$server_exe" "$work/server" "$count" "$RANDOM$RANDOM")
server_status=$?
set -e
echo "$server_line"
((server_status <= 1)) || { echo "crash test: the server half could not run" >&2; exit 2; }
field() { sed -n "s/.* $2=\([0-9]*\).*/\1/p" <<< "$1"; }

# --- the client half -----------------------------------------------------------------------
# A game server with the packs and the portal's stand-in, for the game's sign-in.
mkdir -p "$work/game-server" "$work/game"
"$server_exe" --port 0 --data "$work/game-server" --packs "$packs" --dev-services \
  > "$work/game-server.out" 2> /dev/null &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/game-server.out")
  [[ -n "$port" ]] && break
  sleep 0.05
done
[[ -n "$port" ]] || { echo "crash test: the game's server did not start" >&2; exit 2; }
base="http://127.0.0.1:$port"
cat > "$work/game.conf" <<CONF
PLUMETTE_SERVER_URL=$base
PLUMETTE_VORREL_URL=$base/dev/vorrel/
PLUMETTE_VORREL_PAY_URL=$base/dev/vorrel/pay
PLUMETTE_QUILLO_URL=$base/dev/quillo/
PLUMETTE_GRAPH_URL=$base/dev/graph
CONF

# Once: the packs downloaded, the portal user and the guest signed in, the music switched off.
cat > "$work/setup.script" <<'SCRIPT'
wait-scene KEPCheckVersion
wait-net
wait-scene KEPLoginVorrel
wait 1
focus Username
type plumette
focus Password
type plumette
tap-image UI/quillo/btn_login_1.png
wait-scene KEPMainScene
wait 1.2
tap-image UI/login/login_btn_guest_01.png
wait 0.6
tap-image UI/btn_confirmed_01.png
wait-text Welcome, Guest,
tap-image UI/main_menu/home_btn_settings_1.png
wait-scene KEPOptionScene
wait 0.5
tap 565 585
SCRIPT
game_args=(--headless --seed 1 --data-dir "$work/game" --config "$work/game.conf" --script)
"$game_exe" "${game_args[@]}" "$work/setup.script" > "$work/setup.log" 2>&1 || { echo "crash test: the game's sign-in failed (log: setup.log)" >&2; exit 2; }
"$tool" settings "$work/game/settings.txt" bgm > /dev/null || { echo "crash test: no music setting saved" >&2; exit 2; }

# Each launch signs in by itself, opens the options and switches the music on and off, a save
# each time, far longer than it is given before its kill.
{
  printf 'wait-text Welcome, Guest,\ntap-image UI/main_menu/home_btn_settings_1.png\nwait-scene KEPOptionScene\nprint-scenes\n'
  for _ in $(seq 1 3000); do printf 'tap 457 585\ntap 565 585\n'; done
} > "$work/toggle.script"

settings_kills=0
settings_mid_save=0 # kills that left a save's temporary file: the kill came inside a save
settings_corrupt=0
for ((i = 1; i <= count; i++)); do
  "$game_exe" "${game_args[@]}" "$work/toggle.script" > "$work/toggle.log" 2>&1 & # $! is the game itself
  game_pid=$!
  for _ in $(seq 1 1000); do
    grep -q '^scenes:' "$work/toggle.log" 2> /dev/null && break
    kill -0 "$game_pid" 2> /dev/null || break
    sleep 0.01
  done
  grep -q '^scenes:' "$work/toggle.log" || { echo "crash test: the game did not reach its options (log below)" >&2; cat "$work/toggle.log" >&2; exit 2; }
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"
  if kill -9 "$game_pid" 2> /dev/null; then
    settings_kills=$((settings_kills + 1))
  else
    echo "crash test: the game ended before its kill" >&2
    exit 2
  fi
  wait "$game_pid" 2> /dev/null || true
  game_pid=""
  compgen -G "$work/game/settings.txt.tmp*" > /dev/null && settings_mid_save=$((settings_mid_save + 1))
  if ! verdict=$("$tool" settings "$work/game/settings.txt" bgm); then
    settings_corrupt=$((settings_corrupt + 1))
    echo "kill $i: $verdict" >&2
    cp "$work/game/settings.txt" "$work/corrupt-$i.txt" 2> /dev/null || true
  fi
done
echo "settings kills=$settings_kills mid_save=$settings_mid_save corrupt=$settings_corrupt"

kills=$(( $(field "$server_line" kills) + settings_kills ))
acknowledged=$(field "$server_line" acknowledged)
lost=$(field "$server_line" lost)
corrupt=$(( $(field "$server_line" corrupt) + settings_corrupt ))
echo "crash kills=$kills acknowledged=$acknowledged lost=$lost corrupt=$corrupt"
((lost == 0 && corrupt == 0))
