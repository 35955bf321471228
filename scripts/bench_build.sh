#!/usr/bin/env bash
# Builds the optimised ludo-sim and bench/scene_vs_bare_loop into build-bench/
# in the standard two passes: an instrumented build plays 200 games to count
# where the time goes, then the same folder is rebuilt with that profile.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
cd "$here"
cmake --preset bench -DLUDO_PGO=generate >/dev/null
cmake --build --preset bench -j"$(nproc)"
# Counts add up across runs, so the old ones go first.
find build-bench -name '*.gcda' -delete
build-bench/ludo-sim --games 200 --jobs 1 --quiet >/dev/null
cmake --preset bench -DLUDO_PGO=use >/dev/null
cmake --build --preset bench -j"$(nproc)"
echo "bench build: build-bench/ludo-sim, build-bench/scene_vs_bare_loop"
