#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Builds Glyphoria and starts it with the fonts it ships, installing the
# packages the build needs first when they are missing.
#
#   scripts/run.sh            (build folder: build/, or $GLYPHORIA_BUILD_DIR)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GLYPHORIA_BUILD_DIR:-$root/build}"
source "$root/scripts/packages.sh"

# The window needs a display; without one, say so before installing or
# building anything.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found: start scripts/run.sh inside a desktop session." >&2
    exit 1
fi

ensure_packages "${GLYPHORIA_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHORIA_BUILD_TESTS=OFF
cmake --build "$build"
exec "$build/bin/glyphoria"
