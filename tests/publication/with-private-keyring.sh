#!/bin/sh
# The keyring wrapper of tests/search_engine, which gives each run keyring files of its own.
exec "$(dirname "$0")/../search_engine/with-keyring.sh" "$@"
