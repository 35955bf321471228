#!/usr/bin/env bash
# Sets up, builds and runs every test (no display needed: window tests start their own Xvfb),
# then a short run under the address and undefined-behaviour sanitizers.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
python3 "$here/scripts/check_layers.py"
bash "$here/scripts/build.sh"
(cd "$here/build" && ctest --output-on-failure -j"$(nproc)" --timeout 300)

# The sanitizer build (CMakePresets.json, preset "sanitize") holds only what
# the short run needs: simulated games and the driver's game scripts.
echo "== sanitizers: 20 simulated games and the driver's game scripts"
cd "$here"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)" >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=86"
build-sanitize/ludo-sim --games 20 --jobs 1 --quiet >/dev/null
for script in tests/app/tools/local_game_people.txt tests/app/tools/*_to_podium.txt; do
  build-sanitize/ludo-driver --script "$script" >/dev/null
done
echo "sanitizers: no report"
