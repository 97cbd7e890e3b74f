#!/usr/bin/env bash
# ./run.sh [DIR]: installs what is missing, builds, lays the shipped files into the working
# directory when it has none, and starts veldrano there. DIR defaults to demo/RENTA18 inside
# the repository (ignored by git); its parent folder (demo/) plays the old drive root, where
# the previous year's folder RENTA17/ and the filing folders AEAT/100/ and AEAT/714/ live.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
dir=${1:-"$root/demo/RENTA18"}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
if [[ ! -e "$dir/LISTA18.DBF" && ! -e "$dir/LISTA18.RES" && ! -e "$dir/RENTEXTO.DBF" ]]; then
  "$root/build/tools/veldrano-data" install "$dir"
fi
cd "$dir"
exec "$root/build/shell/veldrano"
