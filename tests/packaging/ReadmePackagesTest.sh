#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   ReadmePackagesTest.sh README PACKAGES_SH
# The packages the README tells a reader to install for a build are the
# ones scripts/packages.sh installs (GLYPHORIA_BUILD_PACKAGES), no more and
# no fewer, so that the two cannot drift apart.
set -uo pipefail

readme=$1
# shellcheck source=/dev/null
source "$2"
# The README's line: "sudo apt-get install --no-install-recommends PACKAGE...".
line=$(grep -m1 -E '^sudo apt-get install --no-install-recommends ' "$readme")
if [[ -z $line ]]; then
    echo "FAIL: $readme has no line 'sudo apt-get install --no-install-recommends PACKAGE...'"
    exit 1
fi
read -ra told <<<"${line#sudo apt-get install --no-install-recommends }"
expected=$(printf '%s\n' "${GLYPHORIA_BUILD_PACKAGES[@]}" | LC_ALL=C sort)
got=$(printf '%s\n' "${told[@]}" | LC_ALL=C sort)
if [[ $got != "$expected" ]]; then
    echo "FAIL: $readme lists other build packages than $2:"
    diff <(echo "$expected") <(echo "$got")
    exit 1
fi
echo "the README's build packages are those of $2"
