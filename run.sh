#!/usr/bin/env bash
# Installs what is missing, builds, prepares a demonstration working directory and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
demo="$root/demo/RENTA18"
"$root/build/tools/veldrano-data" demo "$demo"
exec "$root/build/tools/veldrano-data" check "$demo"
