#!/usr/bin/env bash
# Configures and builds the project with both cores: into build/, or with
# --sanitize into build-sanitize/ with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build" options=()
if [[ "${1:-}" == "--sanitize" ]]; then
  dir="$root/build-sanitize" options=(-DVELDRANO_SANITIZE=ON)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
