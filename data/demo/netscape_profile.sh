#!/usr/bin/env bash
# Adds Netscape/Mozilla traces to a demo prefix: a Firefox 3 era profile (cookies, history with
# bookmarks and typed places, form entries, downloads, cookies.txt, prefs.js, localstore.rdf and
# a disk cache) and a SeaMonkey 2 profile with its typed-address database, both chosen for
# cleaning in the prefix's settings.
#
# Usage: netscape_profile.sh PREFIX [USER]   (USER: the prefix's user, found when there is one)
# Needs the sqlite3 command-line shell.
set -euo pipefail

prefix=${1:?usage: netscape_profile.sh PREFIX [USER]}
user=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
schemas="$here/netscape"

if [ -z "$user" ]; then
  for dir in "$prefix"/drive_c/users/*/; do
    name=$(basename "$dir")
    [ "$name" = Public ] || user=$name
  done
fi
[ -n "$user" ] || { echo "no user folder in $prefix/drive_c/users" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "the sqlite3 shell is missing (apt-get install sqlite3)" >&2; exit 1; }

appdata="$prefix/drive_c/users/$user/AppData/Roaming"
win_appdata="C:\\users\\$user\\AppData\\Roaming"
firefox="$appdata/Mozilla/Firefox"
ff_profile="$firefox/Profiles/kw1demo.default"
seamonkey="$appdata/Mozilla/SeaMonkey"
sm_profile="$seamonkey/Profiles/kw2demo.default"
mkdir -p "$ff_profile/Cache/0/1A" "$sm_profile"

printf '[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/kw1demo.default\nDefault=1\n' \
  > "$firefox/profiles.ini"
printf '[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\nIsRelative=1\nPath=Profiles/kw2demo.default\n' \
  > "$seamonkey/profiles.ini"

db() { rm -f "$1"; { cat "$schemas/$2.sql"; cat; } | sqlite3 "$1"; }

db "$ff_profile/cookies.sqlite" cookies <<'SQL'
INSERT INTO moz_cookies (name, value, host, path, expiry, lastAccessed, isSecure, isHttpOnly) VALUES
 ('PREF', 'ID=1', '.google.de', '/', 1999999999, 1262300000000000, 0, 0),
 ('session', 'abc', '.example.com', '/', 1999999999, 1262300000000000, 0, 1),
 ('lang', 'de', 'www.heise.de', '/', 1999999999, 1262300000000000, 0, 0);
SQL
db "$ff_profile/places.sqlite" places <<'SQL'
INSERT INTO moz_favicons (id, url) VALUES (1, 'http://www.heise.de/favicon.ico'),
 (2, 'http://www.example.com/favicon.ico');
INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, favicon_id) VALUES
 (1, 'http://www.heise.de/', 'heise online', 'ed.esieh.www.', 3, 1, 1),
 (2, 'http://www.example.com/seite.html', 'Beispiel', 'moc.elpmaxe.www.', 1, 0, 2),
 (3, 'http://www.mozilla.org/', 'Mozilla', 'gro.allizom.www.', 1, 0, NULL);
INSERT INTO moz_historyvisits (from_visit, place_id, visit_date, visit_type, session) VALUES
 (0, 1, 1262300000000000, 2, 1), (0, 1, 1262300100000000, 2, 1), (0, 1, 1262300200000000, 1, 1),
 (0, 2, 1262300300000000, 1, 2), (0, 3, 1262300400000000, 3, 3);
INSERT INTO moz_bookmarks (id, type, fk, parent, position, title) VALUES
 (10, 1, 3, 3, 0, 'Mozilla');
INSERT INTO moz_inputhistory VALUES (1, 'hei', 2);
SQL
db "$ff_profile/formhistory.sqlite" formhistory <<'SQL'
INSERT INTO moz_formhistory (fieldname, value, timesUsed) VALUES ('q', 'Kehrwisch', 2),
 ('email', 'tester@example.com', 1);
SQL
db "$ff_profile/downloads.sqlite" downloads <<'SQL'
INSERT INTO moz_downloads (name, source, target, state) VALUES
 ('setup.exe', 'http://www.example.com/setup.exe', 'file:///C:/users/tester/setup.exe', 1);
SQL
db "$sm_profile/urlbarhistory.sqlite" urlbarhistory <<'SQL'
INSERT INTO urlbarhistory VALUES ('http://www.seamonkey-project.org/'), ('www.heise.de');
SQL

printf '# Netscape HTTP Cookie File\n# This is a generated file!  Do not edit.\n\n.example.com\tTRUE\t/\tFALSE\t1999999999\tid\t42\nwww.heise.de\tFALSE\t/\tFALSE\t1999999999\tlang\tde\n' \
  > "$ff_profile/cookies.txt"
cat > "$ff_profile/prefs.js" <<'JS'
# Mozilla User Preferences
user_pref("browser.history.last_page_visited", "http://www.heise.de/");
user_pref("browser.startup.homepage", "about:blank");
user_pref("browser.url_history.URL_1", "http://www.heise.de/");
JS
cat > "$ff_profile/localstore.rdf" <<'RDF'
<?xml version="1.0"?>
<RDF:RDF xmlns:NC="http://home.netscape.com/NC-rdf#"
         xmlns:RDF="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <RDF:Seq RDF:about="nc:urlbar-history">
    <RDF:li>http://www.heise.de/</RDF:li>
    <RDF:li>http://www.example.com/</RDF:li>
  </RDF:Seq>
</RDF:RDF>
RDF
head -c 4096 /dev/zero > "$ff_profile/Cache/_CACHE_001_"
head -c 2048 /dev/zero > "$ff_profile/Cache/0/1A/2B3C4Dd01"

# Choose both profiles for cleaning.
"$here/choose_profile.sh" "$prefix" "$win_appdata\\Mozilla\\Firefox\\Profiles\\kw1demo.default"
"$here/choose_profile.sh" "$prefix" "$win_appdata\\Mozilla\\SeaMonkey\\Profiles\\kw2demo.default"
