#!/usr/bin/env bash
# Builds the sample application bundle (build/GameApp.app) and runs it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
# Build chatter goes to stderr, so that stdout is the application's alone.
{
  "$root/scripts/install-deps.sh"
  (cd "$root" && cmake --preset default)
  (cd "$root" && cmake --build --preset default --target GameApp)
} >&2
exec "$root/build/GameApp.app/GameApp" "$@"
