#!/usr/bin/env bash
# Writes the two templates: GAME_POT, every interface text of src/ marked with
# Tr or TrNoop (the Japanese msgids), and DIST_POT, the translatable fields of
# the menu entry and the AppStream record in dist/ (English msgids).
# usage: po/extract.sh GAME_POT DIST_POT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
common=(--package-name=vantrel --package-version=1.02 --msgid-bugs-address=developers@vantrel.org
        --add-location=file --no-wrap)
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrNoop \
    --add-comments=TRANSLATORS: --sort-by-file "${common[@]}" -o "$1"
xgettext --language=Desktop "${common[@]}" -o "$2" dist/org.vantrel.Vantrel.desktop.in
xgettext --join-existing "${common[@]}" -o "$2" dist/org.vantrel.Vantrel.metainfo.xml.in
# The creation date would change the templates at every run.
for pot in "$1" "$2"; do
  sed -i -e '/^"POT-Creation-Date: /d' -e '1,4c\# Made by po/extract.sh; translations are kept beside it as LANG.po.' "$pot"
done
