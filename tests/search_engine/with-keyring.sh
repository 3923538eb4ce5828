#!/bin/sh
# Runs a test on a private session bus with a keyring daemon of its own, whose login keyring
# the given password creates and unlocks (an empty one would need a prompt).
exec dbus-run-session -- sh -c '
    eval "$(printf "tarvisk-test" | gnome-keyring-daemon --unlock --components=secrets)"
    printf "tarvisk-test" | gnome-keyring-daemon --start --components=secrets >/dev/null
    exec "$@"' sh "$@"
