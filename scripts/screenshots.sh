#!/usr/bin/env bash
# Plays the first seconds of a local game and a scripted end in a real window
# (under its own Xvfb when DISPLAY is unset) and writes the pictures the window
# showed to docs/screenshots/, or to the folder given:
#   game_start, game_first_roll, game_mid_move, game_capture, game_finished_colour, game_podium,
#   menu_malayalam, menu_arabic, settings_arabic, leave_popup (.png).
# The same window test runs in CI, where it checks the pictures it takes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/docs/screenshots}"
bash "$here/scripts/build.sh"
shots="$(mktemp -d)"
xvfb_pid=""
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$shots"' EXIT
LUDO_BUILD_DIR="$here/build" LUDO_DATA_DIR="$shots/data" LUDO_KEEP_SCREENSHOTS="$shots" \
  "$here/build/sdl_tests" --gtest_filter='LocalGameScreens.*'
mkdir -p "$out"
for name in game_start game_first_roll game_mid_move game_capture game_finished_colour game_podium; do
  cp "$shots/$name.png" "$out/$name.png"
done

# The menu and the leave popup, from the game program itself driven by a tour.
if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$shots/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s "$shots/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$shots/display")"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
shot() {  # NAME SECONDS [ludo options...] < tour
  local name="$1" after="$2"
  shift 2
  cat >"$shots/tour"
  rm -rf "$shots/data"
  # A fixed seed: the same guest and the same dice in every set of pictures.
  LUDO_DATA_DIR="$shots/data" "$here/build/ludo" --seed 1 --size 540x1200 --tour "$shots/tour" \
    --screenshot "$out/$name.png" --after "$after" "$@" >/dev/null
}
# A guest's first menu opens with an ad card (closed by itself after a second
# here) and the day's bonus (closed by the tour): the pictures are of the menu.
ads=(--set ads_card_seconds=1)
printf '0.5 tap malayalam\n1.0 tap guest\n3.0 tap DailyBonus close\n' | shot menu_malayalam 4.0 "${ads[@]}"
printf '0.5 tap arabic\n1.0 tap guest\n3.0 tap DailyBonus close\n' | shot menu_arabic 4.0 "${ads[@]}"
printf '0.5 tap arabic\n1.0 tap guest\n3.0 tap DailyBonus close\n3.2 tap settings_popup_on\n' |
  shot settings_arabic 4.2 "${ads[@]}"
printf '1.5 tap back\n' | shot leave_popup 2.0 --lineup green=person,red=computer,yellow=computer,blue=computer
echo "screenshots written to $out"
