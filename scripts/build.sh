#!/usr/bin/env bash
# Configures and builds into build/: everything, or only LUDO_BUILD_TARGET when set.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f "$here/build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
target=()
[ -n "${LUDO_BUILD_TARGET:-}" ] && target=(--target "$LUDO_BUILD_TARGET")
cmake --build "$here/build" -j"$(nproc)" "${target[@]}"
