#!/usr/bin/env bash
# Starts the real game in a real window, on the display given (ctest wraps this in xvfb-run), in a desktop session:
# plays the first run with mouse and keyboard, closes it, and looks at what it saved. Usage: window_test.sh GAME DRIVER
set -euo pipefail
source "$(dirname "$0")/real_window.sh"
in_desktop_session "$@"
game=$1
export SDL_RENDER_DRIVER=$2

saved() { grep -qsE "\"$1\": *$2" "$data/preferences.json"; }

# Repeats an action until the game has saved its outcome, so that a slow machine only takes longer.
until_saved() {
    for _ in $(seq 200); do
        saved "$1" "$2" && return
        "${@:3}"
        sleep 0.3
    done
    fail "$1 never became $2"
}

# Takes canvas pixels from the centre.
click() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH / 2 + $1 * HEIGHT / 2560)) $((HEIGHT / 2 + $2 * HEIGHT / 2560)) click 1
}

refused() {
    local cause=$1
    if "${@:2}" 2>"$data/refusal"; then fail "${*:2} was not refused"; fi
    grep -q -- "$cause" "$data/refusal" || fail "${*:2} did not name '$cause': $(cat "$data/refusal")"
}

start_game "$game" --data "$data"
until_saved level 1 true
window=$(xdotool search --sync --name '^Tapmoor$')
xdotool windowfocus "$window"

refused 'in use\|another' "$game" --data "$data"
refused '--fly' "$game" --fly
# With no display, the game's own line and nothing else: with or without a runtime folder, where libraries look first.
for runtime in "$XDG_RUNTIME_DIR" ""; do
    refused 'no display' env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
        "$game" --data "$data/other"
    (($(wc -l <"$data/refusal") == 1)) || fail "more than one line for no display: $(cat "$data/refusal")"
done

enter_nickname() { click 0 950; sleep 0.5; xdotool type Ana; xdotool key Return; }
until_saved checkLanguage 1 enter_nickname
saved input2 '"[Ana]*"' || fail "the nickname was not typed"

# A wide window has margins, and the box must still be where it is drawn.
xdotool windowsize "$window" 900 600
until_saved all '[1-9]' click 0 0

kill -TERM "$game_pid"
wait "$game_pid" || fail "the game ended with status $?"
if grep -q '\[error\]' "$data/log"; then fail "the game logged an error"; fi

# A closed terminal, and a window taken away by another program, end the game as closing the window does: it saves.
for ending in "kill -HUP" "xdotool windowkill" "xdotool windowclose"; do
    touch "$data/started"
    start_game "$game" --data "$data"
    window=$(xdotool search --sync --name '^Tapmoor$')
    for _ in $(seq 600); do
        [[ $data/preferences.json -nt $data/started ]] && break
        sleep 0.1
    done
    [[ $data/preferences.json -nt $data/started ]] || fail "the game never saved before $ending"
    touch "$data/ending"
    case $ending in
        kill*) $ending "$game_pid" ;;
        *) $ending "$window" ;;
    esac
    wait "$game_pid" || fail "after $ending the game ended with status $?"
    [[ $data/preferences.json -nt $data/ending ]] || fail "after $ending the game did not save"
    if grep -q '\[error\]' "$data/log"; then fail "after $ending the game logged an error"; fi
done
