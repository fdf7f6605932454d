#!/usr/bin/env bash
# Takes the screenshots of docs/ under Xvfb with the real (xcb) platform plugin: the main window
# after a run, the preview window after a preview and the help window, over the demo prefix with
# a Firefox profile. Needs a built program (scripts/build.sh) and xvfb, xdotool, imagemagick.
#
#   scripts/screenshots.sh [SCALE]   (SCALE 2 takes them at 200 %, into docs/*@2x.png)
#   BUILD_DIR names another build folder than build/.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(pwd)/${BUILD_DIR:-build}/kehrwisch"
scale=${1:-1}
suffix=""; [ "$scale" = 1 ] || suffix="@${scale}x"
work=$(mktemp -d "${TMPDIR:-/tmp}/kehrwisch-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
data/demo/build-demo-prefix.sh "$work/prefix" >/dev/null

# A Firefox profile with cookies, history and form entries, chosen in the settings.
profile="$work/prefix/drive_c/users/demo/AppData/Roaming/Mozilla/Firefox/Profiles/demo.default"
mkdir -p "$profile"
sqlite3 "$profile/cookies.sqlite" < data/demo/netscape/cookies.sql
sqlite3 "$profile/cookies.sqlite" "INSERT INTO moz_cookies (name, value, host, path, expiry,
  lastAccessed, isSecure, isHttpOnly) VALUES ('id','1','.zeitung.example','/',1999999999,0,0,0),
  ('sitzung','2','shop.example','/',1999999999,0,0,1),('z','3','.werbung.example','/',1999999999,0,0,0);"
sqlite3 "$profile/places.sqlite" < data/demo/netscape/places.sql
sqlite3 "$profile/places.sqlite" "INSERT INTO moz_places (id, url, title, rev_host, visit_count,
  typed) VALUES (1,'http://zeitung.example/','Zeitung','elpmaxe.gnutiez.',2,1),
  (2,'http://shop.example/warenkorb','Warenkorb','elpmaxe.pohs.',1,0);
  INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, visit_type, session) VALUES
  (0,1,1262300000000000,2,1),(0,1,1262300100000000,2,1),(0,2,1262300200000000,1,1);"
sqlite3 "$profile/formhistory.sqlite" < data/demo/netscape/formhistory.sql
sqlite3 "$profile/formhistory.sqlite" "INSERT INTO moz_formhistory (fieldname, value, timesUsed)
  VALUES ('q','wetter morgen',3),('email','demo@example.org',1);"
sed -i 's|^"NoDeleteLowTemp"="1"$|&\n"Options"="/NNCO/NNCA/NNV/NNAC/TMP/RUN/"\n"PreviewExpand"="1"\n"Height"="6600"\n"Netscape"="C:\\\\users\\\\demo\\\\AppData\\\\Roaming\\\\Mozilla\\\\Firefox\\\\Profiles\\\\demo.default;;"|' \
  "$work/prefix/user.reg"
mkdir -p "$work/program" "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" \
  "$work/tmp" "$work/run"
chmod 700 "$work/run"

cat > "$work/take.sh" <<SHOT
set -euo pipefail
shot() { sleep 1; import -window "\$1" "\$2"; }
"$program" &
main=\$(xdotool search --sync --name '^Kehrwisch 1')
eval \$(xdotool getwindowgeometry --shell "\$main")
width=\$WIDTH height=\$HEIGHT
s=$scale
# The window grows sideways to fit its captions; the buttons keep their share of its width
# (the middle of "Vorschau" at 2517 of 6006 twips, of "Löschen" at 3817) and stand 22 pixels
# above the bottom edge (at 100 %).
xdotool mousemove --window "\$main" \$((width * 2517 / 6006)) \$((height - 22 * s)) click 1
preview=\$(xdotool search --sync --name 'Kehrwisch - Vorschau')
shot "\$preview" docs/preview-window$suffix.png
eval \$(xdotool getwindowgeometry --shell "\$preview")
xdotool mousemove --window "\$preview" \$((WIDTH - 50 * s)) \$((HEIGHT - 22 * s)) click 1
sleep 1
# "Löschen", then the category "Netscape/Mozilla" (third entry of the list).
xdotool mousemove --window "\$main" \$((width * 3817 / 6006)) \$((height - 22 * s)) click 1
sleep 1
xdotool mousemove --window "\$main" \$((40 * s)) \$((95 * s)) click 1
shot "\$main" docs/main-window$suffix.png
# The menu "?" and its first entry, "Hinweis".
xdotool mousemove --window "\$main" \$((280 * s)) \$((8 * s)) click 1
sleep 1
xdotool key Down Return
help=\$(xdotool search --sync --name 'Tipp zu')
shot "\$help" docs/help-window$suffix.png
kill %1
SHOT

env -i PATH=/usr/bin:/bin LANG=de_DE.UTF-8 HOME="$work/home" QT_SCALE_FACTOR="$scale" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" \
  KEHRWISCH_PREFIX="$work/prefix" KEHRWISCH_PROGRAM_DIR="$work/program" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/take.sh"
echo "docs/main-window$suffix.png docs/preview-window$suffix.png docs/help-window$suffix.png"
