#!/bin/sh
# Runs a test on a private session bus with a keyring daemon of its own, whose login keyring
# the given password creates and unlocks (an empty one would need a prompt). The keyring files
# are this run's own: two keyring tests side by side never share (and lock) one login keyring.
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
dbus-run-session -- sh -c '
    # On a loaded machine the daemon now and then comes up with its login keyring still locked,
    # and every write then fails ("Cannot create an item in a locked collection"): the test
    # starts only once the keyring answers unlocked, on a replaced daemon if need be.
    unlocked() {
        gdbus call --session --dest org.freedesktop.secrets \
            --object-path /org/freedesktop/secrets/aliases/default \
            --method org.freedesktop.DBus.Properties.Get org.freedesktop.Secret.Collection Locked \
            2>/dev/null | grep -q false
    }
    attempt=0
    while :; do
        attempt=$((attempt + 1))
        if [ "$attempt" = 1 ]; then
            eval "$(printf "tarvisk-test" | gnome-keyring-daemon --unlock --components=secrets)"
        else
            eval "$(printf "tarvisk-test" | gnome-keyring-daemon --replace --unlock --components=secrets)"
        fi
        tries=0
        until unlocked || [ "$tries" -ge 30 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
        unlocked && break
        [ "$attempt" -ge 5 ] && { echo "with-keyring: the login keyring did not open" >&2; break; }
    done
    exec "$@"' sh "$@"
status=$?
rm -rf "$XDG_DATA_HOME"
exit $status
