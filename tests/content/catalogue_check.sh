#!/usr/bin/env bash
# The catalogues match the texts they translate: every interface text marked in
# src/ and every translatable field of dist/ is in the kept templates (and no
# text that is gone), po/en.po translates every interface text (none missing
# or fuzzy, with the same printf conversions), and po/dist/ja.po compiles.
# usage: catalogue_check.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$root/po/extract.sh" "$tmp/vantrel.pot" "$tmp/vantrel-dist.pot"
fail() { echo "FAIL: $*" >&2; exit 1; }
for pair in "vantrel.pot:po/vantrel.pot" "vantrel-dist.pot:po/dist/vantrel-dist.pot"; do
  made="$tmp/${pair%%:*}" kept="$root/${pair#*:}"
  msgcmp --use-untranslated "$kept" "$made" || fail "${pair#*:} lacks texts: run the pot target"
  msgcmp --use-untranslated "$made" "$kept" || fail "${pair#*:} has texts no longer in use: run the pot target"
done
msgcmp "$root/po/en.po" "$tmp/vantrel.pot" || fail "po/en.po leaves texts untranslated"
msgfmt --check -o /dev/null "$root/po/en.po" || fail "po/en.po"
msgfmt --check -o /dev/null "$root/po/dist/ja.po" || fail "po/dist/ja.po"
echo "the catalogues cover every text"
