#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   DebianPackageTest.sh SOURCE_DIR WORK_DIR BUILT_RENDER APP_ID
# Builds the Debian packages from a copy of the source tree the way Debian
# does (dpkg-buildpackage -us -uc -b; the test suite itself is what runs this
# script, so the package build skips it): glyphoria, the window, and
# glyphoria-cli, the command-line programs and the fonts. It checks the result
# with the tools a distribution uses: lintian on the .changes and every .deb
# (no error, no warning), hardening-check on the executables, appstreamcli on
# the installed metadata, and what each package holds (no file in both); it
# runs the unpacked glyphoria-render, which must list the same fonts as the
# build's, and last checks that glyphoria-cli depends on no graphics library.
# Exits 77 (skipped) where a tool is missing.
set -uo pipefail

source_dir=$(realpath "$1")
work=$(realpath -m "$2")
built_render=$(realpath "$3")
app_id=$4

for tool in dpkg-buildpackage dpkg-checkbuilddeps lintian hardening-check appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed; the package test needs the Debian packages" \
            "dpkg-dev debhelper lintian devscripts appstream"
        exit 77
    fi
done
fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$work"
tree=$work/glyphoria
mkdir -p "$tree"
# The tree as the repository holds it, with uncommitted changes but without
# build folders; a plain copy where there is no git.
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 cp --parents -t "$tree" 2>/dev/null)
else
    (cd "$source_dir" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name 'obj-*' \
        ! -name .git -exec cp -r -t "$tree" {} +)
fi
[[ -f $tree/debian/control ]] || fail "the copy of $source_dir has no debian/control"

cd "$tree" || exit 1
if ! unmet=$(dpkg-checkbuilddeps 2>&1); then
    echo "SKIP: the build dependencies are not installed (apt-get build-dep $source_dir): $unmet"
    exit 77
fi

start=$SECONDS
# Three jobs unless told otherwise: the machine may be shared (CI asks for more).
export DEB_BUILD_OPTIONS="nocheck parallel=${GLYPHORIA_PACKAGE_JOBS:-3}"
if ! dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log"
    fail "dpkg-buildpackage failed; the whole log is $work/build.log"
fi
echo "dpkg-buildpackage took $((SECONDS - start)) s"

shopt -s nullglob
changes=("$work"/glyphoria_*.changes)
window_debs=("$work"/glyphoria_*.deb)
cli_debs=("$work"/glyphoria-cli_*.deb)
((${#changes[@]} == 1)) || fail "expected one .changes, found ${#changes[@]}"
((${#window_debs[@]} == 1)) || fail "expected one glyphoria .deb, found ${#window_debs[@]}"
((${#cli_debs[@]} == 1)) || fail "expected one glyphoria-cli .deb, found ${#cli_debs[@]}"
window_deb=${window_debs[0]}
cli_deb=${cli_debs[0]}

# Informational tags are shown; an error or a warning fails the test.
if ! lintian --fail-on error,warning --info --display-info "${changes[0]}" "$window_deb" \
    "$cli_deb"; then
    fail "lintian reports errors or warnings"
fi

# Each package alone, for what it holds; both in one root, as installed together.
root=$work/root
for deb in "$window_deb" "$cli_deb"; do
    dpkg-deb --extract "$deb" "$root" || fail "dpkg-deb --extract $deb failed"
    package=$(dpkg-deb --field "$deb" Package)
    dpkg-deb --extract "$deb" "$work/$package" || fail "dpkg-deb --extract $deb failed"
done
holds() {
    local package=$1
    shift
    for path in "$@"; do
        [[ -e $work/$package/$path ]] || fail "the package $package lacks /$path"
    done
}
holds glyphoria usr/bin/glyphoria "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/glyphoria.1.gz usr/share/doc/glyphoria/copyright
for size in 16 24 32 48 64 128 256; do
    holds glyphoria "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done
holds glyphoria-cli usr/bin/glyphoria-render usr/bin/glyphoria-font \
    usr/share/man/man1/glyphoria-render.1.gz usr/share/man/man1/glyphoria-font.1.gz \
    usr/share/man/man5/glyphoria-fonts.5.gz \
    usr/share/bash-completion/completions/glyphoria-render \
    usr/share/bash-completion/completions/glyphoria-font \
    usr/share/doc/glyphoria-cli/copyright usr/share/glyphoria/_fonts
# No file in both: dpkg refuses to install two packages that share one.
files_of() { (cd "$work/$1" && find . ! -type d | sort); }
shared=$(comm -12 <(files_of glyphoria) <(files_of glyphoria-cli))
[[ -z $shared ]] || fail "files in both packages: $shared"
# The window's files stay out of the command line's package.
for path in usr/bin/glyphoria usr/share/applications usr/share/metainfo usr/share/icons; do
    [[ ! -e $work/glyphoria-cli/$path ]] || fail "glyphoria-cli holds /$path"
done

depends=$(dpkg-deb --field "$window_deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6; do
    [[ $depends == *"$library"* ]] || fail "glyphoria does not depend on $library: $depends"
done
# The window reads the fonts of the command line's package, of its very version.
version=$(dpkg-deb --field "$window_deb" Version)
[[ $depends == *"glyphoria-cli (= $version)"* ]] ||
    fail "glyphoria does not depend on glyphoria-cli (= $version): $depends"
cli_depends=$(dpkg-deb --field "$cli_deb" Depends)
for library in libqt6core6 libc6; do
    [[ $cli_depends == *"$library"* ]] ||
        fail "glyphoria-cli does not depend on $library: $cli_depends"
done

# Qt's own texts (the file dialog's buttons) in the user's language.
recommends=$(dpkg-deb --field "$window_deb" Recommends)
[[ $recommends == *qt6-translations-l10n* ]] ||
    fail "the package does not recommend qt6-translations-l10n: $recommends"

# Control flow protection needs every object linked in to carry it; where the
# C library's start files do not (Debian 12), no program can have it, so it
# is required only where a small program built with it shows it.
cet_check=(--nocfprotection)
probe=$work/cet-probe
echo 'int main(void) { return 0; }' >"$probe.c"
if gcc -fcf-protection "$probe.c" -o "$probe" 2>/dev/null &&
    readelf -n "$probe" | grep -q 'x86 feature: IBT, SHSTK'; then
    cet_check=()
else
    echo "note: this toolchain cannot link control flow protection; hardening-check skips it"
fi
for program in "$root"/usr/bin/*; do
    hardening-check --quiet "${cet_check[@]}" "$program" ||
        fail "hardening-check: $program lacks a hardening feature"
done

appstreamcli validate-tree --pedantic --no-net "$root" || fail "appstreamcli validate-tree fails"

# The user's own fonts stay out of the comparison: an empty data folder.
export XDG_DATA_HOME=$work/user-data
mkdir -p "$XDG_DATA_HOME"
listed=$("$root/usr/bin/glyphoria-render" --list-fonts) ||
    fail "the unpacked glyphoria-render --list-fonts failed"
built=$("$built_render" --list-fonts) || fail "$built_render --list-fonts failed"
# The same fonts as the build's, each read from the package's own folder.
[[ -n $listed && $(cut -f1-5 <<<"$listed") == "$(cut -f1-5 <<<"$built")" ]] ||
    fail "the unpacked glyphoria-render lists other fonts than the build's: $listed"
folders=$(cut -f6 <<<"$listed" | sort -u)
[[ $folders == "$root/usr/share/glyphoria/_fonts" ]] ||
    fail "the unpacked glyphoria-render reads fonts from elsewhere: $folders"
echo "$(basename "$window_deb") and $(basename "$cli_deb"): lintian clean, hardened," \
    "no file in both; glyphoria-render lists the fonts:"
echo "$listed"

# The command line installs without a graphics stack: none of Qt Gui, X, GL,
# EGL, xcb or D-Bus among its package's dependencies.
graphics=$(tr ',' '\n' <<<"$cli_depends" | sed 's/^ *//; s/ .*//' |
    grep -E '^(libqt6gui|libqt6widgets|libx|libgl|libegl|libopengl|libdbus|libfontconfig|libfreetype|libharfbuzz|libxkbcommon|libwayland)' |
    tr '\n' ' ')
[[ -z $graphics ]] || fail "glyphoria-cli depends on graphics libraries: $graphics"
echo "glyphoria-cli depends on no graphics library: $cli_depends"
