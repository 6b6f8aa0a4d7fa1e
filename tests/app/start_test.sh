#!/usr/bin/env bash
# Starts the real game in a real window with no desktop session, as on a fresh machine. Reaching the display, SDL asks
# for a session bus, and with none libdbus forks to launch one: at that moment the game must have no other thread, or
# the child can wait for ever on a lock that one of them held (the sanitizers' allocator, say), and the game on the
# child. Looks at the threads at the first fork under gdb, then plays a start. Usage: start_test.sh GAME DRIVER
set -euo pipefail
source "$(dirname "$0")/real_window.sh"
without_desktop_session
game=$1
export SDL_RENDER_DRIVER=$2

# Stops at the first fork, or where the window opens if nothing forks before.
start_game timeout 120 gdb -batch -nx -ex 'set breakpoint pending on' -ex 'catch fork' -ex 'break SDL_CreateWindow' \
    -ex run -ex 'bt 12' -ex 'info threads' -ex kill --args "$game" --data "$data"
wait "$game_pid" || fail "gdb ended with status $?"
if grep -q 'Catchpoint 1 (fork' "$data/log"; then
    threads=$(grep -cE '^\*? +[0-9]+ +Thread ' "$data/log" || true)
    ((threads == 1)) || fail "the game forked with $threads threads"
    echo "the game forked with no other thread"
else
    grep -q 'Breakpoint 2, .*SDL_CreateWindow' "$data/log" || fail "gdb stopped neither at a fork nor at the window"
    echo "nothing forked before the window opened"
fi

start_game "$game" --data "$data"
for _ in $(seq 200); do
    grep -qsE '"level": *1' "$data/preferences.json" && break
    sleep 0.3
done
grep -qsE '"level": *1' "$data/preferences.json" || fail "the game never saved"
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game ended with status $?"
if grep -q '\[error\]' "$data/log"; then fail "the game logged an error"; fi
