#!/usr/bin/env bash
# Retakes the pictures in docs/screenshots/ (or in the folder given) from the
# game itself, in real windows (under an Xvfb of their own when DISPLAY is
# unset):
# - every picture the window tests take (tests/app/window, LUDO_KEEP_SCREENSHOTS)
#   whose name the folder already has, and the scrolled flag list;
# - the first screens and the menus, from the game program driven by tours.
# The same window tests run in CI, where they check the pictures they take.
# The local set-up's pictures come from tests/app/tools/local_setup_screens.py.
#
#   scripts/screenshots.sh [OUT_DIR]
#
# Uses $LUDO_BUILD_DIR (default: build/, built by scripts/build.sh when unset).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/docs/screenshots}"
if [[ -z "${LUDO_BUILD_DIR:-}" ]]; then
  bash "$here/scripts/build.sh"
  export LUDO_BUILD_DIR="$here/build"
fi
build="$LUDO_BUILD_DIR"
shots="$(mktemp -d)"
xvfb_pid=""
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$shots"' EXIT
mkdir -p "$out"

if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$shots/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s "$shots/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$shots/display")"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The window tests' pictures.
mkdir -p "$shots/kept"
LUDO_DATA_DIR="$shots/data" LUDO_KEEP_SCREENSHOTS="$shots/kept" "$build/app_window_tests" >"$shots/tests.log" 2>&1 ||
  echo "screenshots: some window tests failed (see their pictures anyway)" >&2
for picture in "$shots/kept"/*.png; do
  name="$(basename "$picture")"
  if [[ -e "$out/$name" || "$name" == profile_flag_list_end.png ]]; then cp "$picture" "$out/$name"; fi
done

# The game program driven by a tour: a fresh store for each picture unless
# the picture says to keep the last one's.
shot() {  # NAME SECONDS [ludo options...] < tour
  local name="$1" after="$2"
  shift 2
  cat >"$shots/tour"
  [[ "${KEEP_STORE:-0}" == 1 ]] || rm -rf "$shots/data"
  LUDO_DATA_DIR="$shots/data" "$build/ludo" --size 540x1200 --tour "$shots/tour" \
    --screenshot "$out/$name.png" --after "$after" "$@" >/dev/null 2>&1 || echo "screenshots: $name failed" >&2
}
# A language picked on a first start, for the title of a later start.
pick() {  # LANGUAGE_BUTTON
  rm -rf "$shots/data"
  printf '0.5 tap %s\n0.8 quit\n' "$1" >"$shots/tour"
  LUDO_DATA_DIR="$shots/data" "$build/ludo" --size 540x1200 --tour "$shots/tour" >/dev/null 2>&1 || true
}
# A guest's first menu opens with an ad card (closed by itself after a second
# here) and the day's bonus (closed by the tour): the pictures are of the menu.
ads=(--set ads_card_seconds=1)
entry='0.5 tap English\n1.0 tap guest\n3.0 tap DailyBonus close\n'
printf '' | shot language_popup 0.8
for lang in English arabic chineese hindi tamil; do
  file="$lang"
  [[ "$lang" == English ]] && file=english
  [[ "$lang" == chineese ]] && file=chinese
  pick "$lang"
  printf '' | KEEP_STORE=1 shot "title_$file" 1.6
done
pick English
printf '' | KEEP_STORE=1 shot menu_title 1.6
printf "$entry" | shot menu_main 4.0 "${ads[@]}"
printf "$entry"'3.3 tap owner avatar\n' | shot profile_details 4.0 "${ads[@]}"
printf "$entry"'3.3 tap owner avatar\n3.8 tap editprof\n' | shot profile_editor 4.5 "${ads[@]}"
printf "$entry"'3.2 tap settings_popup_on\n' | shot menu_settings 4.0 "${ads[@]}"
printf '0.5 tap malayalam\n1.0 tap guest\n3.0 tap DailyBonus close\n' | shot menu_malayalam 4.0 "${ads[@]}"
printf '0.5 tap arabic\n1.0 tap guest\n3.0 tap DailyBonus close\n' | shot menu_arabic 4.0 "${ads[@]}"
printf '0.5 tap arabic\n1.0 tap guest\n3.0 tap DailyBonus close\n3.2 tap settings_popup_on\n' |
  shot settings_arabic 4.2 "${ads[@]}"
printf '1.5 tap back\n' | shot leave_popup 2.0 --lineup green=person,red=computer,yellow=computer,blue=computer
echo "screenshots written to $out"
