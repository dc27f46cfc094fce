#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   RunScriptTest.sh SOURCE_DIR WORK_DIR
# scripts/run.sh without a display says so in one line and builds nothing;
# a user without root and without sudo rights who lacks a package gets one
# line naming it, not sudo's refusal. The second case runs as the user
# "nobody" when the test runs as root, and is skipped (77) when the test's
# own user may use sudo.
set -uo pipefail

source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
chmod 755 "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check_one_line NAME STATUS ERRORS PATTERN: exit status 1 and exactly one line
# of errors, matching PATTERN.
check_one_line() {
    local lines
    lines=$(grep -c '' <<<"$3")
    [[ $2 -eq 1 ]] || fail "$1: exit status $2, not 1"
    [[ -n $3 && $lines -eq 1 ]] || fail "$1: $lines lines instead of one: $3"
    grep -qE -- "$4" <<<"$3" || fail "$1: the line does not match $4: $3"
}

errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM GLYPHORIA_BUILD_DIR="$work/build" \
    bash "$source_dir/scripts/run.sh" 2>&1 >/dev/null </dev/null)
check_one_line "no display" $? "$errors" "^No display found"
[[ ! -e $work/build ]] || fail "no display: run.sh made the build folder all the same"

missing=glyphoria-no-such-package-x
# The user "nobody" may not be able to read the source tree (a clone in
# root's home): it gets a copy of packages.sh in a folder of its own.
plain=$(mktemp -d)
trap 'rm -rf "$plain"' EXIT
cp "$source_dir/scripts/packages.sh" "$plain/"
chmod 755 "$plain"
chmod 644 "$plain/packages.sh"
if [[ $(id -u) -eq 0 ]]; then
    run_plain=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$plain" bash -c)
elif ! (source "$plain/packages.sh" && may_sudo); then
    run_plain=(bash -c)
else
    echo "SKIP: this user may use sudo, so the case of a user without sudo rights cannot run"
    exit 77
fi
errors=$(cd "$plain" && "${run_plain[@]}" "source packages.sh && ensure_packages bash $missing" \
    2>&1 >/dev/null </dev/null)
check_one_line "no root, no sudo" $? "$errors" "administrator.*apt-get install $missing\$"
grep -q "sudo:" <<<"$errors" && fail "no root, no sudo: sudo's own message shows: $errors"

(cd "$plain" && "${run_plain[@]}" "source packages.sh && ensure_packages bash coreutils") \
    </dev/null >"$work/present.out" 2>&1
status=$?
[[ $status -eq 0 && ! -s $work/present.out ]] ||
    fail "installed packages: status $status, output $(cat "$work/present.out")"

((failures == 0)) || exit 1
echo "run.sh stops before building without a display; a user without sudo gets one line"
