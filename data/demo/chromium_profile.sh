#!/usr/bin/env bash
# Adds Chromium-family profiles to a demo prefix, made from the schemas Chromium writes
# (data/demo/chromium): Chrome's Windows layout in the prefix (Local AppData\Google\Chrome\User
# Data\Default, the cookies in Network\Cookies, every cache in the profile) and, with HOST_HOME,
# the Linux Chromium of the host (HOST_HOME/.config/chromium/Default, the cookies in the profile,
# the HTTP cache in HOST_HOME/.cache/chromium/Default). HOST_HOME is the HOME of the runs over
# the demo; their XDG_CONFIG_HOME and XDG_CACHE_HOME are its .config and .cache.
#
# Each profile holds a visited page, a typed page, a download, two cookies (the one of
# example.com is on the keep list of the demo's settings, "Save_Cookie_CR"), a form value, a
# cache file and a session file. No profile is chosen: a run cleans every profile found.
#
# Usage: chromium_profile.sh PREFIX USER [HOST_HOME]   (USER: the prefix's user)
# Needs the sqlite3 command-line shell.
set -euo pipefail

usage="usage: chromium_profile.sh PREFIX USER [HOST_HOME]"
prefix=${1:?$usage}
user=${2:?$usage}
host_home=${3:-}
schemas="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/chromium"
command -v sqlite3 >/dev/null || { echo "the sqlite3 shell is missing (apt-get install sqlite3)" >&2; exit 1; }

db() { mkdir -p "$(dirname "$1")"; rm -f "$1"; { cat "$schemas/$2.sql"; cat; } | sqlite3 "$1" >/dev/null; }

# profile USER_DATA COOKIE_FILE CACHE_FOLDER DOWNLOAD_PATH: one profile "Default" of a
# user-data folder; COOKIE_FILE below the profile, CACHE_FOLDER where its HTTP cache lies.
profile() {
  local user_data=$1 cookies=$2 cache=$3 download=$4
  local folder="$user_data/Default"
  mkdir -p "$folder/Sessions" "$cache/Cache_Data" "$folder/Code Cache/js" "$folder/GPUCache"
  printf '{"profile": {"info_cache": {"Default": {"name": "Demo"}}}}' > "$user_data/Local State"
  printf '{"profile": {"name": "Demo"}}' > "$folder/Preferences"

  # Times in microseconds since 1601, as Chromium counts them (December 2026).
  db "$folder/History" History <<SQL
INSERT INTO urls (id, url, title, visit_count, typed_count, last_visit_time) VALUES
 (1, 'https://www.heise.de/newsticker/', 'heise online', 2, 0, 13446980400000000),
 (2, 'https://www.example.com/', 'Beispiel', 1, 1, 13446980500000000);
INSERT INTO visits (id, url, visit_time, transition) VALUES
 (1, 1, 13446980300000000, 0), (2, 1, 13446980400000000, 0), (3, 2, 13446980500000000, 1);
INSERT INTO keyword_search_terms (keyword_id, url_id, term, normalized_term) VALUES
 (2, 1, 'Kontoauszug', 'kontoauszug');
INSERT INTO downloads (id, guid, current_path, target_path, start_time, received_bytes,
 total_bytes, state, danger_type, interrupt_reason, hash, end_time, opened, last_access_time,
 transient, referrer, site_url, embedder_download_data, tab_url, tab_referrer_url, http_method,
 by_ext_id, by_ext_name, by_web_app_id, etag, last_modified, mime_type, original_mime_type)
 VALUES (1, 'demo-download-1', '$download', '$download', 13446980600000000, 1048576, 1048576, 1,
 0, 0, x'', 13446980610000000, 0, 0, 0, 'https://download.example.com/', '', '',
 'https://download.example.com/', '', 'GET', '', '', '', '', '', 'application/zip',
 'application/zip');
INSERT INTO downloads_url_chains (id, chain_index, url) VALUES
 (1, 0, 'https://download.example.com/setup.zip');
INSERT INTO downloads_slices (download_id, offset, received_bytes, finished) VALUES (1, 0, 1048576, 1);
SQL
  # The values are encrypted (v10 ...); the cleaner reads only host and name.
  db "$folder/$cookies" Cookies <<'SQL'
INSERT INTO cookies (creation_utc, host_key, top_frame_site_key, name, value, encrypted_value,
 path, expires_utc, is_secure, is_httponly, last_access_utc, has_expires, is_persistent,
 priority, samesite, source_scheme, source_port, last_update_utc, source_type,
 has_cross_site_ancestor) VALUES
 (13446980400000000, 'www.heise.de', '', 'session', '', x'7631300102', '/', 0, 1, 1,
  13446980400000000, 0, 0, 1, -1, 2, 443, 13446980400000000, 0, 0),
 (13446980500000000, '.example.com', '', 'consent', '', x'7631300304', '/', 13478516500000000, 1,
  0, 13446980500000000, 1, 1, 1, -1, 2, 443, 13446980500000000, 0, 0);
SQL
  db "$folder/Web Data" WebData <<'SQL'
INSERT INTO autocomplete (name, value, value_lower, date_created, date_last_used, count) VALUES
 ('q', 'Kehrwisch', 'kehrwisch', 1797125606, 1797125606, 2);
SQL
  head -c 30000 /dev/zero > "$cache/Cache_Data/f_000001"
  head -c 4000 /dev/zero > "$folder/Code Cache/js/index"
  head -c 2000 /dev/zero > "$folder/GPUCache/data_0"
  head -c 3000 /dev/zero > "$folder/Sessions/Session_13446980700000000"
}

chrome="$prefix/drive_c/users/$user/AppData/Local/Google/Chrome/User Data"
profile "$chrome" "Network/Cookies" "$chrome/Default/Cache" "C:\\users\\$user\\Downloads\\setup.zip"

if [ -n "$host_home" ]; then
  profile "$host_home/.config/chromium" Cookies "$host_home/.cache/chromium/Default/Cache" \
    "$host_home/Downloads/setup.zip"
fi
