#!/usr/bin/env bash
# Sets up, builds and starts the game in a window (headless demo when there is no display).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/build.sh"
exec "$here/build/ludo" "$@"
