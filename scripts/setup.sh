#!/usr/bin/env bash
# Installs what the build, the game and the tests need on Debian 12.
# Idempotent and quiet when everything is present.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libfribidi-dev libharfbuzz-dev libicu-dev
  libboost-dev libboost-system-dev libfontconfig-dev libjemalloc-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-noto-core fonts-noto-cjk
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js runs the local test servers; a machine that has it from elsewhere keeps it.
if ! command -v node >/dev/null 2>&1; then
  missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Node test servers' packages, from the committed lockfile.
if [ -f "$here/tests/servers/package.json" ] && grep -q '"dependencies"' "$here/tests/servers/package.json"; then
  if [ ! -d "$here/tests/servers/node_modules" ] || [ "$here/tests/servers/package-lock.json" -nt "$here/tests/servers/node_modules" ]; then
    echo "setup: installing the test servers' npm packages"
    (cd "$here/tests/servers" && npm ci --no-audit --no-fund --loglevel=error >/dev/null && touch node_modules)
  fi
fi

# The game server's packages, from its committed lockfile, the same way.
if [ -f "$here/server/package.json" ] && grep -q '"dependencies"' "$here/server/package.json"; then
  if [ ! -d "$here/server/node_modules" ] || [ "$here/server/package-lock.json" -nt "$here/server/node_modules" ]; then
    echo "setup: installing the game server's npm packages"
    (cd "$here/server" && npm ci --no-audit --no-fund --loglevel=error >/dev/null && touch node_modules)
  fi
fi
