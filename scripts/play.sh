#!/usr/bin/env bash
# Sets up, builds the game alone (not the tests) and starts it in a window
# (headless demo when there is no display).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUDO_BUILD_TARGET=ludo bash "$here/scripts/build.sh"
exec "$here/build/ludo" "$@"
