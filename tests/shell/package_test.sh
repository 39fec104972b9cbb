#!/usr/bin/env bash
# Packs the finished build as a Debian package, unpacks it into a scratch root and
# checks what a desktop needs of it: the programs, the face, the desktop entry, the
# icon, the file type of recordings and the manual pages; lintian must find no error,
# and the unpacked player must start from another folder with its installed face.
# Exits 77 (skipped) only when the Debian tools are missing.
# Usage: package_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2

for tool in dpkg-deb lintian desktop-file-validate update-mime-database; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in \
    usr/bin/asdplayer usr/bin/asdtool usr/libexec/asdplayer/asdtool-media \
    usr/share/asdplayer/player.skn usr/share/asdplayer/skin/face.png \
    usr/share/applications/asdplayer.desktop \
    usr/share/mime/packages/asdplayer.xml \
    usr/share/icons/hicolor/scalable/apps/asdplayer.svg \
    usr/share/icons/hicolor/48x48/apps/asdplayer.png \
    usr/share/icons/hicolor/256x256/apps/asdplayer.png \
    usr/share/man/man1/asdplayer.1.gz usr/share/man/man1/asdtool.1.gz \
    usr/share/doc/asdplayer/copyright usr/share/doc/asdplayer/changelog.gz; do
    [ -s "$root/$file" ] || fail "$file is missing from the package"
done
[ -x "$root/usr/bin/asdplayer" ] || fail "usr/bin/asdplayer is not executable"

# Installed names that cannot clash with another package's, and no developer's tools.
for generic in usr/bin/player usr/bin/asdgen usr/share/player usr/share/man/man1/asdgen.1.gz \
    usr/share/applications/player.desktop usr/share/icons/hicolor/48x48/apps/player.png; do
    [ ! -e "$root/$generic" ] || fail "$generic is in the package"
done
grep -q '^Exec=asdplayer ' "$root/usr/share/applications/asdplayer.desktop" &&
    grep -q '^Icon=asdplayer$' "$root/usr/share/applications/asdplayer.desktop" ||
    fail "the desktop entry does not start asdplayer with its icon"

# The licence in machine-readable form, with the notice of the embedded map library.
copyright=$root/usr/share/doc/asdplayer/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" &&
    grep -q '^License: GPL-2+$' "$copyright" && grep -q '^License: BSD-2-clause$' "$copyright" &&
    grep -q 'Vladimir Agafonkin' "$copyright" ||
    fail "the copyright file lacks the licence or the Leaflet notice"

# The manual page lists every option of the program's own --help.
man_text=$(zcat "$root/usr/share/man/man1/asdplayer.1.gz")
for option in $(QT_QPA_PLATFORM=offscreen "$root/usr/bin/asdplayer" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$man_text" || fail "asdplayer(1) does not list $option"
done

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libturbojpeg0 libsdl2 fonts-dejavu-core qt6-qpa-plugins; do
    grep -q "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done

desktop-file-validate "$root/usr/share/applications/asdplayer.desktop" ||
    fail "the desktop entry is not valid"

# The file type: recordings match by name (any letter case) and by their first bytes.
mime=$scratch/mime
mkdir -p "$mime"
cp -r "$root/usr/share/mime/packages" "$mime/"
update-mime-database "$mime" 2>/dev/null
grep -q '^50:video/x-asd:\*\.asd$' "$mime/globs2" || fail "*.asd does not map to video/x-asd"
grep -aq 'video/x-asd' "$mime/magic" || fail "video/x-asd has no magic"
if command -v gio >/dev/null; then
    # A recording renamed without its extension is still known by its first two bytes.
    printf '\x11\x08 the rest of a header' >"$scratch/renamed.bin"
    type=$(XDG_DATA_DIRS=$scratch gio info -a standard::content-type "$scratch/renamed.bin")
    grep -q 'video/x-asd' <<<"$type" || fail "the magic does not find a recording: $type"
fi
grep -q 'video/x-asd' "$root/usr/share/applications/asdplayer.desktop" ||
    fail "the desktop entry does not open video/x-asd"

lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# Started from a folder without a face of its own, the installed player must find the
# installed one: otherwise it stops at a message box and never saves its picture.
mkdir -p "$scratch/elsewhere"
(cd "$scratch/elsewhere" &&
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$scratch/config" \
        XDG_DATA_HOME="$scratch/data" QTWEBENGINE_DISABLE_SANDBOX=1 timeout 60 "$root/usr/bin/asdplayer" \
        --screenshot "$scratch/installed.png" --seconds 1) ||
    fail "the installed player did not start and end by itself"
# The installed asdtool runs the installed asdtool-media for its media commands.
"$root/usr/bin/asdtool" export --help | grep -q -- '--front-audio' ||
    fail "the installed asdtool does not run asdtool-media for export"
echo "package ok: $deb"
