#!/usr/bin/env bash
# The Debian packages Plumette needs to build, test and run, in one list. Installs the missing
# ones when run as root; otherwise prints the apt-get line to run and fails.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libpng-dev libfreetype-dev libmp3lame-dev libpugixml-dev nlohmann-json3-dev libzip-dev zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev libsqlite3-dev
  libpq-dev postgresql  # the shared store, and a throwaway PostgreSQL server for the tests
  fonts-dejavu-core xvfb xauth curl
  xdg-utils  # opens the portals' pages in the desktop browser
  default-jdk-headless
  libssl-dev libbrotli-dev  # cpp-httplib compiled from its header in the ThreadSanitizer build
  clang libclang-rt-dev  # the fuzz configuration (libFuzzer)
)
# Fonts for the generated content (owned by the content generator):
packages+=(fonts-cherrybomb fonts-league-spartan)
# Renders the balance report's SVG charts to PNG for a look (plumette-sim):
packages+=(librsvg2-bin)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
