# Sourced by the benchmarks that run `ludo` in a real window: a display and
# sound for it.
#
#   source bench/window_env.sh
#   window_env NAME WORK || exit 2   # NAME for messages, WORK a scratch folder
#   ...
#   window_env_end                   # in the script's cleanup
#
# When DISPLAY is unset, starts Xvfb on a display it picks itself (its pid in
# WINDOW_ENV_XVFB), so runs side by side never clash; sound goes to SDL's
# dummy driver unless SDL_AUDIODRIVER says otherwise.

WINDOW_ENV_XVFB=""

window_env() {
    local name="$1" work="$2"
    if [[ -z "${DISPLAY:-}" ]]; then
        command -v Xvfb >/dev/null || { echo "$name: no DISPLAY and no Xvfb" >&2; return 2; }
        # -displayfd: the server picks a free display and writes its number.
        Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
        WINDOW_ENV_XVFB=$!
        for _ in $(seq 100); do
            [[ -s "$work/display" ]] && break
            sleep 0.1
        done
        [[ -s "$work/display" ]] || { echo "$name: Xvfb did not start" >&2; return 2; }
        export DISPLAY=":$(head -n1 "$work/display")"
    fi
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
}

window_env_end() {
    if [[ -n "$WINDOW_ENV_XVFB" ]]; then
        kill "$WINDOW_ENV_XVFB" 2>/dev/null && wait "$WINDOW_ENV_XVFB" 2>/dev/null
        WINDOW_ENV_XVFB=""
    fi
    return 0
}
