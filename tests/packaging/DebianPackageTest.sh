#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Copyright The Glyphoria developers
#
#   DebianPackageTest.sh SOURCE_DIR WORK_DIR BUILT_RENDER APP_ID
# Builds the Debian package from a copy of the source tree the way Debian
# does (dpkg-buildpackage -us -uc -b; the test suite itself is what runs this
# script, so the package build skips it), then checks the result with the
# tools a distribution uses: lintian on the .changes and every .deb (no error,
# no warning), hardening-check on the executables, appstreamcli on the
# installed metadata, and what the package holds; finally it runs the
# unpacked glyphoria-render, which must list the same fonts as the build's.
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
debs=("$work"/glyphoria_*.deb)
((${#changes[@]} == 1)) || fail "expected one .changes, found ${#changes[@]}"
((${#debs[@]} == 1)) || fail "expected one glyphoria .deb, found ${#debs[@]}"
deb=${debs[0]}

# Informational tags are shown; an error or a warning fails the test.
if ! lintian --fail-on error,warning --info --display-info "${changes[0]}" "$deb"; then
    fail "lintian reports errors or warnings"
fi

root=$work/root
dpkg-deb --extract "$deb" "$root" || fail "dpkg-deb --extract $deb failed"
for path in usr/bin/glyphoria usr/bin/glyphoria-render usr/bin/glyphoria-font \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/glyphoria.1.gz usr/share/man/man1/glyphoria-render.1.gz \
    usr/share/man/man1/glyphoria-font.1.gz usr/share/man/man5/glyphoria-fonts.5.gz \
    usr/share/bash-completion/completions/glyphoria-render \
    usr/share/bash-completion/completions/glyphoria-font \
    usr/share/doc/glyphoria/copyright "usr/share/glyphoria/_fonts"; do
    [[ -e $root/$path ]] || fail "the package lacks /$path"
done
for size in 16 24 32 48 64 128 256; do
    [[ -f $root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png ]] ||
        fail "the package lacks the $size-pixel icon"
done

depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6; do
    [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done

# Qt's own texts (the file dialog's buttons) in the user's language.
recommends=$(dpkg-deb --field "$deb" Recommends)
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
echo "$(basename "$deb"): lintian clean, hardened, lists the fonts:"
echo "$listed"
