#!/usr/bin/env bash
# Runs a test program inside a private D-Bus session with a fresh, unlocked keyring, so that the secret
# store is tested against a real Secret Service and never touches the user's own keyring.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
# The keyring daemon leaves with the session bus.
dbus-run-session -- bash -c '
  echo -n test-keyring-password | gnome-keyring-daemon --daemonize --unlock --components=secrets >/dev/null
  exec "$@"
' run-with-keyring "$@" 2> >(grep -v "Failed to set fd limit" >&2)
