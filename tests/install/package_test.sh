#!/usr/bin/env bash
# The installed game: the package, which Debian's and freedesktop.org's
# checkers pass without an error or a warning, and its contents (cpack -G DEB,
# unpacked with dpkg-deb; `cmake --install` where cpack or dpkg-deb is
# missing) in a temporary root, the installed headless runner started from elsewhere
# against the installed data, and the settings landing in the player's folder.
# Then `cmake --install` to another prefix, whose game finds its own data.
# usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root="$tmp/root"
deb=
fail() { echo "FAIL: $*" >&2; exit 1; }
# Files every installation has, from its prefix.
common=(share/applications/org.vantrel.Vantrel.desktop share/metainfo/org.vantrel.Vantrel.metainfo.xml
        share/icons/hicolor/48x48/apps/vantrel.png share/icons/hicolor/256x256/apps/vantrel.png
        share/doc/vantrel/README.md share/man/man6/vantrel.6.gz share/man/man6/vantrel-headless.6.gz)
# Where `cmake --install` puts the programs and the data; the package follows
# Debian's rules for games.
plain=(bin share/vantrel/data)
debian=(games share/games/vantrel/data)
# Debian's own files, only in the package.
debianOnly=(share/doc/vantrel/copyright share/doc/vantrel/changelog.gz share/lintian/overrides/vantrel)
expect() {  # PREFIX FILE...
  local prefix=$1 f
  shift
  for f in "$@"; do [ -e "$prefix/$f" ] || fail "missing $f in $prefix"; done
}

if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack"; }
  deb=$(ls "$tmp"/pkg/*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-ipafont-gothic \
           fluid-soundfont-gm; do
    [[ ",$depends," == *", $p"[\ ,]* || ",$depends," == *",$p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
  done
  dpkg-deb -x "$deb" "$root"
  echo "unpacked $(basename "$deb")"
  layout=("${debian[@]}")
  expect "$root/usr" "${debianOnly[@]}"
else
  cmake --install "$build" --prefix "$root/usr" >/dev/null
  echo "installed with cmake --install (no cpack or dpkg-deb)"
  layout=("${plain[@]}")
fi
usr="$root/usr"
programs="$usr/${layout[0]}"
data="$usr/${layout[1]}"
expect "$usr" "${common[@]}" "${layout[0]}/vantrel" "${layout[0]}/vantrel-headless" "${layout[1]}/test.sin"
desktop="$usr/share/applications/org.vantrel.Vantrel.desktop"

# The checkers, each skipped where it is not installed. lintian's overrides
# must still match files, so that they hide no more than they say.
skipped() { echo "skipped $1: not installed"; }
if [ -z "$deb" ]; then
  echo "skipped lintian: no package"
elif command -v lintian >/dev/null; then
  lintian --info --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1 || { cat "$tmp/lintian" >&2; fail "lintian"; }
  ! grep -E '^[EW]: |(unused|mismatched)-override' "$tmp/lintian" >&2 || fail "lintian"
else
  skipped lintian
fi
if command -v appstreamcli >/dev/null; then
  # The tree, not only the record: its launchable must name the menu entry.
  appstreamcli validate-tree --no-net "$root" >"$tmp/appstream" 2>&1 || { cat "$tmp/appstream" >&2; fail "appstreamcli"; }
else
  skipped appstreamcli
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$tmp/desktop" 2>&1 && ! grep -E 'error:|warning:' "$tmp/desktop" >/dev/null ||
    { cat "$tmp/desktop" >&2; fail "desktop-file-validate"; }
else
  skipped desktop-file-validate
fi
grep -qx 'Exec=vantrel' "$desktop" || fail "the menu entry does not start vantrel"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)

# Started from an unrelated directory, as from the desktop's menu.
export XDG_DATA_HOME="$tmp/xdg" HOME="$tmp/home"
user="$XDG_DATA_HOME/vantrel"
mkdir -p "$tmp/elsewhere" "$user"
# A player's records from an earlier version, made by the build's runner
# clearing a one-message story, must stay as they are.
made="$tmp/made"
mkdir -p "$made"
cp -r "$(dirname "$0")/../../data" "$made/data"
printf 'StartStory\nMes Blank おしまい\nEndStory\n' | iconv -f UTF-8 -t SHIFT_JIS >"$made/data/test.sin"
printf '1 Z\n2 -\n5 Z\n6 -\n9 Z\n10 -\n13 Z\n14 -\n17 Z\n18 -\n30 close\n' >"$tmp/clear"
"$build/tools/headless/vantrel-headless" --dir "$made" --input "$tmp/clear" --frames 60 >/dev/null 2>&1 || true
[ -s "$made/rank.dat" ] || fail "the build's runner made no rank.dat to start from"
cp "$made/rank.dat" "$user/rank.dat"
# The title: down to Option, leave it with X (config.ini is written), then
# down to Exit and Z: the game ends with status 0.
printf '1 Down\n2 -\n5 Down\n6 -\n9 Z\n10 -\n13 X\n14 -\n17 Down\n18 -\n21 Z\n22 -\n' >"$tmp/keys"
status=0
(cd "$tmp/elsewhere" && "$programs/vantrel-headless" --input "$tmp/keys" --frames 200 \
  --shot 16:"$tmp/title.png") >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/out" >&2; fail "the installed runner ended with $status"; }
[ -s "$tmp/title.png" ] || fail "no picture of the title"
[ "$(readlink "$user/data")" = "$data" ] || fail "data/ in the user folder is not the installed data"
grep -q '^windowMode=' "$user/config.ini" || fail "config.ini is not in the user folder"
cmp -s "$made/rank.dat" "$user/rank.dat" || fail "rank.dat in the user folder was changed"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "files written where the game was started: $(ls -A "$tmp/elsewhere")"
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the install tree changed: $(diff <(echo "$before") <(echo "$after") | head)"

# A data directory the game cannot use: status 1 and the folder named, not a
# crash (the window backend shows the same text in a message box).
status=0
(cd "$tmp/elsewhere" && XDG_DATA_HOME=/proc/vantrel-none "$programs/vantrel-headless" --frames 5) \
  >"$tmp/out" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -q '/proc/vantrel-none/vantrel' "$tmp/out" ||
  { cat "$tmp/out" >&2; fail "an unusable data directory ended with $status"; }
# The installed catalogue: the Option screen reads differently in English.
printf '1 Down\n2 -\n5 Down\n6 -\n9 Z\n10 -\n' >"$tmp/option"
for lang in ja en; do
  (cd "$tmp/elsewhere" && "$programs/vantrel-headless" --lang "$lang" --input "$tmp/option" --frames 16 \
    --shot 14:"$tmp/option_$lang.png") >/dev/null 2>&1 || true
  [ -s "$tmp/option_$lang.png" ] || fail "no picture of the Option screen with --lang $lang"
done
! cmp -s "$tmp/option_ja.png" "$tmp/option_en.png" || fail "the installed game shows no English"
echo "the installed game plays in the user folder"

# Without a package: the programs in bin/, the data in share/vantrel, none of
# Debian's own files, and the game finds its data from there.
local="$tmp/local"
cmake --install "$build" --prefix "$local" >/dev/null
expect "$local" "${common[@]}" bin/vantrel bin/vantrel-headless share/vantrel/data/test.sin share/doc/vantrel/LICENSE
for f in "${debianOnly[@]}" games share/games; do [ ! -e "$local/$f" ] || fail "cmake --install made $f"; done
status=0
(cd "$tmp/elsewhere" && XDG_DATA_HOME="$tmp/xdg-local" "$local/bin/vantrel-headless" --frames 5) >"$tmp/out" 2>&1 ||
  status=$?
[ "$status" -eq 125 ] || { cat "$tmp/out" >&2; fail "the game installed in $local ended with $status"; }
[ "$(readlink "$tmp/xdg-local/vantrel/data")" = "$local/share/vantrel/data" ] ||
  fail "the game installed in $local did not link its data"
echo "the game installed without a package finds its data"
