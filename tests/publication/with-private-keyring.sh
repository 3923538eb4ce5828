#!/bin/sh
# The keyring wrapper of tests/search_engine with keyring files of this run's own: two keyring
# tests run side by side never share (and lock) one login keyring.
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
"$(dirname "$0")/../search_engine/with-keyring.sh" "$@"
status=$?
rm -rf "$XDG_DATA_HOME"
exit $status
