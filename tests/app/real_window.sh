# What the real-window tests share, sourced by each: the game started in a process group of its own, and a failure
# that shows the game's log and where every process of that group stood, then leaves none of them running.

export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
game_pid=
trap 'stop_game KILL; rm -rf "$data"' EXIT
trap 'exit 1' HUP INT TERM

# Runs the calling script again as a player's game runs (see in_desktop_session.sh).
in_desktop_session() {
    if [[ -n ${TAPMOOR_DESKTOP_SESSION:-} ]]; then return; fi
    rm -rf "$data"
    exec "$(dirname "$0")/in_desktop_session.sh" "$0" "$@"
}

# Without a desktop session: no session bus and no runtime folder, as on a fresh machine.
without_desktop_session() {
    unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
}

# The game, with these arguments, writing to $data/log. Its process is the leader of its own group, so that whatever
# it forks can be found and ended with it.
start_game() {
    setsid "$@" >"$data/log" 2>&1 &
    game_pid=$!
}

# Sends the signal to every process of the game's group.
stop_game() {
    if [[ -n $game_pid ]]; then kill "-$1" -- "-$game_pid" 2>/dev/null || true; fi
}

backtraces() {
    local process
    for process in $(pgrep -g "$game_pid"); do
        echo "--- process $process: $(tr '\0' ' ' <"/proc/$process/cmdline" 2>/dev/null)"
        gdb -p "$process" -batch -nx -ex 'thread apply all bt 30' 2>&1 | grep -E '^(Thread|#)' ||
            echo "(gdb could not look into it)"
    done
}

fail() {
    echo "FAILED: $*" >&2
    cat "$data"/*.json >&2 2>/dev/null || true
    echo "--- the game's log" >&2
    cat "$data/log" >&2
    if [[ -n $game_pid ]] && pgrep -g "$game_pid" >/dev/null; then
        echo "--- the game's processes are still there; where they stand:" >&2
        backtraces >&2
    fi
    stop_game KILL
    exit 1
}
