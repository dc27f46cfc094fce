# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
#
#   ensure_packages package...

# Succeeds when this user may run apt-get as root through sudo: without a
# password, or as a member of the groups sudo gives rights to by default.
may_sudo() {
    command -v sudo >/dev/null || return 1
    sudo -n true 2>/dev/null && return 0
    local group
    for group in $(id -Gn); do
        [[ $group == sudo || $group == admin || $group == wheel ]] && return 0
    done
    return 1
}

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
    if [[ $(id -u) -ne 0 ]]; then
        if ! may_sudo; then
            echo "Glyphoria needs these packages; please ask an administrator to install them:" \
                "apt-get install ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# What building the program needs.
GLYPHORIA_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev fonts-dejavu-core zlib1g-dev libpng-dev libgif-dev)
