#!/usr/bin/env bash
# Installs what is missing, builds, prepares a demonstration working directory and starts the program.
# Until the program exists, the demonstration directory is populated by a short two-station stress
# run (a table with three indexes, written concurrently) and then checked with veldrano-data.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
demo="$root/demo/RENTA18"
mkdir -p "$demo"
"$root/build/tools/veldrano-data" stress "$demo" --stations 2 --seconds 1 --keep
exec "$root/build/tools/veldrano-data" check "$demo"
