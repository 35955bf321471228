#!/usr/bin/env bash
# Where a simulator run spends its time: perf with call graphs over N complete
# four-colour computer games. Usage: bench/profile.sh [GAMES] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
games="${1:-20}"
build="${2:-$here/build}"
command -v perf >/dev/null || { echo "perf is not installed (Debian package linux-perf)" >&2; exit 1; }
data="$(mktemp /tmp/ludo-sim-perf.XXXXXX)"
trap 'rm -f "$data"' EXIT
perf record -q --call-graph dwarf,16384 -F 2000 -o "$data" "$build/ludo-sim" --quiet --jobs 1 --games "$games" --players 4
echo "== time including callees"
perf report -i "$data" --children --percent-limit 3 --stdio 2>/dev/null | grep -E '^ +[0-9]' | grep -v -E 'inlined|_start|libc_start|main$' | head -40
echo "== time in the function itself"
perf report -i "$data" --no-children --percent-limit 1 --stdio 2>/dev/null | grep -E '^ +[0-9]' | head -25
