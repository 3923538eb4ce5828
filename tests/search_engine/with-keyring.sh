#!/bin/sh
# Runs a test on a private session bus with a keyring daemon of its own, whose login keyring
# the given password creates and unlocks (an empty one would need a prompt). The keyring files
# are this run's own: two keyring tests side by side never share (and lock) one login keyring.
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
dbus-run-session -- sh -c '
    eval "$(printf "tarvisk-test" | gnome-keyring-daemon --unlock --components=secrets)"
    printf "tarvisk-test" | gnome-keyring-daemon --start --components=secrets >/dev/null
    exec "$@"' sh "$@"
status=$?
rm -rf "$XDG_DATA_HOME"
exit $status
