# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
#
#   ensure_packages package...

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Please install these packages (or what your system calls them): ${missing[*]}" >&2
        return 1
    fi
    local as_root=()
    [[ $(id -u) -eq 0 ]] || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building the program needs.
GLYPHORIA_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-dejavu-core zlib1g-dev)
