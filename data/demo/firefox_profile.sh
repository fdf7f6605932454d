#!/usr/bin/env bash
# Adds a profile of today's Firefox to a demo prefix, chosen for cleaning: the databases of the
# ESR schema (data/demo/firefox) with history, typed addresses, a bookmark with a keyword, a
# download, favicons, cookies and form entries, and the session files.
#
# Usage: firefox_profile.sh PREFIX USER   (USER: the prefix's user)
# Needs the sqlite3 command-line shell.
set -euo pipefail

prefix=${1:?usage: firefox_profile.sh PREFIX USER}
user=${2:?usage: firefox_profile.sh PREFIX USER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
schemas="$here/firefox"
command -v sqlite3 >/dev/null || { echo "the sqlite3 shell is missing (apt-get install sqlite3)" >&2; exit 1; }

firefox="$prefix/drive_c/users/$user/AppData/Roaming/Mozilla/Firefox"
name=kw3demo.default-esr
profile="$firefox/Profiles/$name"
mkdir -p "$profile/sessionstore-backups"
printf '\n[Profile1]\nName=default-esr\nIsRelative=1\nPath=Profiles/%s\n' "$name" >> "$firefox/profiles.ini"

# The schemas switch to the write-ahead log, which the shell confirms with a line.
db() { rm -f "$1"; { cat "$schemas/$2.sql"; cat; } | sqlite3 "$1" >/dev/null; }

db "$profile/places.sqlite" places <<'SQL'
INSERT INTO moz_origins (id, prefix, host, frecency) VALUES (1, 'https://', 'www.heise.de', 300),
 (2, 'https://', 'www.example.com', 100), (3, 'https://', 'www.mozilla.org', 100),
 (4, 'https://', 'download.example.com', 0);
INSERT INTO moz_places (id, url, title, rev_host, visit_count, typed, frecency, last_visit_date,
 guid, foreign_count, url_hash, origin_id) VALUES
 (1, 'https://www.heise.de/', 'heise online', 'ed.esieh.www.', 3, 1, 300, 1797125606443000, 'demoplace001', 0, 11, 1),
 (2, 'https://www.example.com/seite.html', 'Beispiel', 'moc.elpmaxe.www.', 1, 0, 100, 1797125606500000, 'demoplace002', 0, 12, 2),
 (3, 'https://www.mozilla.org/', 'Mozilla', 'gro.allizom.www.', 1, 0, 100, 1797125606600000, 'demoplace003', 2, 13, 3),
 (4, 'https://download.example.com/setup.zip', NULL, 'moc.elpmaxe.daolnwod.', 0, 0, 0, 1797125606700000, 'demoplace004', 0, 14, 4);
INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES
 (1, 1797125606243000, 2), (1, 1797125606343000, 2), (1, 1797125606443000, 1),
 (2, 1797125606500000, 1), (3, 1797125606600000, 1), (4, 1797125606700000, 7);
INSERT INTO moz_inputhistory VALUES (1, 'hei', 2);
INSERT INTO moz_places_metadata (place_id, created_at, updated_at, total_view_time) VALUES
 (2, 1797125606500, 1797125606500, 42000);
INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES
 (7, 1, 3, 3, 0, 'Mozilla', 'demobookmark');
INSERT INTO moz_keywords (keyword, place_id) VALUES ('moz', 3);
INSERT INTO moz_anno_attributes VALUES (1, 'downloads/destinationFileURI'), (2, 'downloads/metaData');
INSERT INTO moz_annos (place_id, anno_attribute_id, content, expiration, type) VALUES
 (4, 1, 'file:///C:/users/demo/Downloads/setup.zip', 4, 3),
 (4, 2, '{"state":1,"endTime":1797125606800,"fileSize":1048576}', 4, 3);
SQL
db "$profile/favicons.sqlite" favicons <<'SQL'
INSERT INTO moz_pages_w_icons VALUES (1, 'https://www.heise.de/', 11),
 (2, 'https://www.example.com/seite.html', 12), (3, 'https://www.mozilla.org/', 13);
INSERT INTO moz_icons (id, icon_url, fixed_icon_url_hash, width, root, data) VALUES
 (1, 'https://www.heise.de/favicon.ico', 1, 16, 1, zeroblob(600)),
 (2, 'https://www.example.com/icon.png', 2, 16, 0, zeroblob(400)),
 (3, 'https://www.mozilla.org/favicon.ico', 3, 32, 1, zeroblob(900));
INSERT INTO moz_icons_to_pages VALUES (1, 1, 0), (2, 2, 0), (3, 3, 0);
SQL
db "$profile/cookies.sqlite" cookies <<'SQL'
INSERT INTO moz_cookies (name, value, host, path, expiry, lastAccessed, creationTime, isSecure, isHttpOnly) VALUES
 ('session', 'abc', '.example.com', '/', 1999999999, 1797125606500000, 1797125606500000, 1, 1),
 ('lang', 'de', 'www.heise.de', '/', 1999999999, 1797125606443000, 1797125606443000, 1, 0);
SQL
db "$profile/formhistory.sqlite" formhistory <<'SQL'
INSERT INTO moz_formhistory (id, fieldname, value, timesUsed) VALUES (1, 'q', 'Kehrwisch', 2),
 (2, 'email', 'demo@example.com', 1);
INSERT INTO moz_sources VALUES (1, 'https://www.example.com/');
INSERT INTO moz_history_to_sources VALUES (1, 1), (2, 1);
SQL

# The session as the browser keeps it: compressed JSON behind a magic of its own.
for file in sessionstore.jsonlz4 sessionstore-backups/recovery.jsonlz4 \
  sessionstore-backups/previous.jsonlz4; do
  { printf 'mozLz40\0'; head -c 2000 /dev/zero; } > "$profile/$file"
done

"$here/choose_profile.sh" "$prefix" \
  "C:\\users\\$user\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\$name"
