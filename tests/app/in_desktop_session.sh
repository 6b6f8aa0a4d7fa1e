#!/usr/bin/env bash
# Runs a command as a player's game runs: in a private runtime folder and, where dbus-run-session is installed, on a
# session bus of its own. Usage: in_desktop_session.sh COMMAND [ARGUMENTS...]
set -euo pipefail
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export TAPMOOR_DESKTOP_SESSION=1 XDG_RUNTIME_DIR=$runtime
status=0
if command -v dbus-run-session >/dev/null; then
    dbus-run-session -- "$@" || status=$?
else
    "$@" || status=$?
fi
exit $status
