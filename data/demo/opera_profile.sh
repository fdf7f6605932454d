#!/usr/bin/env bash
# Adds Opera traces to a demo prefix: Opera installed for several users in
# C:\Program Files\Opera (named in the registry, as its installer does), its profile below
# AppData with cookies (cookies4.dat in Opera's tagged format), history, typed addresses, the
# download list, a session and the two cache folders. The setting "Opera" stays empty, so the
# cleaner finds the profile itself.
#
# Usage: opera_profile.sh PREFIX USER
set -euo pipefail

prefix=${1:?usage: opera_profile.sh PREFIX USER}
user=${2:?usage: opera_profile.sh PREFIX USER}
program="$prefix/drive_c/Program Files/Opera"
profile="$prefix/drive_c/users/$user/AppData/Roaming/Opera/Opera"
mkdir -p "$program" "$profile/sessions" "$profile/cache/g_0001" "$profile/opcache"

printf '[System]\r\nMulti User=1\r\n' > "$program/OperaDef6.ini"
cat >> "$prefix/user.reg" <<'REG'

[Software\\Opera Software] 1700000000
"Last Directory3"="C:\\Program Files\\Opera"
REG

printf 'Opera Preferences version 2.1\n\n[User Prefs]\nLanguage Files Directory=\n' \
  > "$profile/operaprefs.ini"

# cookies4.dat (big-endian): header (format 1, cookies 2, 1-byte tags, 2-byte lengths), then
# com > example with the cookie id=42, com > heise with lang=de, and www.heise.de/forum with
# session=abc; 0x85 closes a path, 0x84 a domain.
header='\x00\x00\x10\x00\x00\x00\x20\x00\x00\x01\x00\x02'
expires='\x12\x00\x04\x77\x35\x94\x00'
com='\x01\x00\x06\x1e\x00\x03com'
example='\x01\x00\x0a\x1e\x00\x07example'
id_cookie="\\x03\\x00\\x11\\x10\\x00\\x02id\\x11\\x00\\x0242$expires"
heise='\x01\x00\x08\x1e\x00\x05heise'
lang_cookie="\\x03\\x00\\x13\\x10\\x00\\x04lang\\x11\\x00\\x02de$expires"
www='\x01\x00\x06\x1e\x00\x03www'
forum='\x02\x00\x08\x1d\x00\x05forum'
session_cookie="\\x03\\x00\\x17\\x10\\x00\\x07session\\x11\\x00\\x03abc$expires"
printf "$header$com$example$id_cookie\\x84$heise$lang_cookie$www$forum$session_cookie"'\x85\x84\x84\x84' \
  > "$profile/cookies4.dat"

# Four lines per visited page: title, address, last visit, popularity.
printf 'heise online\nhttp://www.heise.de/\n1767225600\n-1\nBeispiel\nhttp://www.example.com/\n1767229200\n2\nForum\nhttp://www.heise.de/forum/\n1767232800\n-1\n' \
  > "$profile/global_history.dat"
printf '\x00\x00\x10\x00\x00\x02\x00\x00\x00\x01\x00\x02' > "$profile/vlink4.dat"
printf '[session]\nversion=7000\nwindow count=1\n' > "$profile/sessions/autosave.win"
cat > "$profile/typed_history.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<typed_history>
	<typed_history_item content="heise.de" type="text" last_typed="2026-01-01T10:00:00Z"/>
	<typed_history_item content="http://www.example.com/" type="selected" last_typed="2026-01-01T11:00:00Z"/>
</typed_history>
XML
printf 'Opera Preferences version 2.0\nhttp://www.heise.de/\n' > "$profile/opera.dir"
printf '\x00\x00\x10\x00\x00\x02\x00\x00\x00\x01\x00\x02' > "$profile/download.dat"
head -c 6000 /dev/zero > "$profile/cache/g_0001/opr00001.tmp"
head -c 4000 /dev/zero > "$profile/cache/dcache4.url"
head -c 2000 /dev/zero > "$profile/opcache/opr0000A.tmp"
