#!/usr/bin/env bash
# Every string a person sees in planner/ has a finished Chinese translation:
# lupdate reads the sources afresh into a copy of the repository's .ts file, and
# any message it finds new (unfinished) or whose translation is empty fails the
# check, named. So a tr() text added without its translation fails here even
# before anyone refreshes the .ts file.
# Usage: translations_complete.sh LUPDATE SOURCE_DIR TS_FILE
set -euo pipefail
lupdate=$1
source_dir=$2
ts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/check.ts"
(cd "$source_dir/planner" &&
  "$lupdate" -silent -I "$source_dir" -locations none -no-obsolete . -target-language zh_CN -ts "$work/check.ts")
/usr/bin/python3 - "$work/check.ts" <<'PY'
import sys
import xml.etree.ElementTree as ET

missing = []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        translation = message.find("translation")
        unfinished = translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete")
        if unfinished or not (translation.text or "").strip():
            missing.append(f"{name}: {message.findtext('source')!r}")
for line in missing:
    print("untranslated:", line)
if missing:
    print(f"{len(missing)} planner strings have no finished Chinese translation "
          "(cmake --build build --target azturn_planner_lupdate, then translate them)")
    sys.exit(1)
print("every planner string has its Chinese translation")
PY
