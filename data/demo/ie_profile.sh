#!/usr/bin/env bash
# Adds Internet Explorer traces to a demo prefix: cookie files with the cookie index.dat, cached
# pages with Content.IE5\index.dat, the history with History.IE5\index.dat and a recovery file,
# typed addresses and form entries (IntelliForms). The cookie of www.example.com is on the keep
# list of the demo's settings. The index.dat files are written byte by byte in the layout of the
# URL cache: a header with its allocation bitmap, one hash table, one "URL " record per entry.
#
# Usage: ie_profile.sh PREFIX USER   (USER: the prefix's user, the owner of the profile)
set -euo pipefail

prefix=${1:?usage: ie_profile.sh PREFIX USER}
user=${2:?usage: ie_profile.sh PREFIX USER}

windows="$prefix/drive_c/users/$user/AppData/Local/Microsoft/Windows"
cookies="$windows/INetCookies"
content="$windows/INetCache/Content.IE5"
history="$windows/History/History.IE5"
recovery="$prefix/drive_c/users/$user/AppData/Local/Microsoft/Internet Explorer/Recovery/Last Active"

# Little-endian bytes of a number as printf escapes: le VALUE WIDTH.
le() {
  local value=$1 width=$2 i out=""
  for ((i = 0; i < width; i++)); do
    out+=$(printf '\\x%02x' $(((value >> (8 * i)) & 255)))
  done
  printf '%s' "$out"
}

# Writes printf-escaped bytes into FILE at OFFSET.
put() {
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# The FAT date and time (UTC) of a file's last write, as one number: date << 16 | time.
fat_time() {
  local y m d H M S
  read -r y m d H M S < <(date -u -r "$1" '+%Y %m %d %H %M %S')
  echo $(((((10#$y - 1980) << 9 | 10#$m << 5 | 10#$d) << 16) | (10#$H << 11 | 10#$M << 5 | 10#$S / 2)))
}

# index_dat FILE SUBFOLDERS ENTRY...   SUBFOLDERS: names of 8 characters joined by ",", or "".
# ENTRY: TYPE|URL|FILE NAME|SUBFOLDER INDEX (254: none)|FILE PATH ("" for an entry without file)
index_dat() {
  local file=$1 subfolders=$2
  shift 2
  local capacity=128 blocks=32 size slot record i n=0 entry type url name sub path
  local -a dirs=()
  [ -n "$subfolders" ] && IFS=, read -r -a dirs <<< "$subfolders"
  size=$((0x4000 + capacity * 128))
  mkdir -p "$(dirname "$file")"
  head -c "$size" /dev/zero > "$file"
  put "$file" 0 'Client UrlCache MMF Ver 5.2'
  put "$file" 28 "$(le "$size" 4)$(le $((0x4000)) 4)$(le "$capacity" 4)"
  put "$file" 48 "$(le $((0x07ff5400)) 8)"
  put "$file" 72 "$(le ${#dirs[@]} 4)"
  for ((i = 0; i < ${#dirs[@]}; i++)); do put "$file" $((76 + 12 * i + 4)) "${dirs[i]}"; done
  # The hash table: 448 free slots.
  local slots=""
  for ((i = 0; i < 448; i++)); do slots+='\x03\x00\x00\x00\x03\x00\x00\x00'; done
  put "$file" $((0x4000)) "HASH$(le 32 4)\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00$slots"
  record=$((0x4000 + 32 * 128))
  local usage=0
  local -a files_in=(0 0 0 0)
  for entry in "$@"; do
    IFS='|' read -r type url name sub path <<< "$entry"
    local length=$((0x68 + (${#url} + 4) / 4 * 4 + (${#name} + 4) / 4 * 4))
    local used=$(((length + 127) / 128)) stamp=0 bytes=0
    if [ -n "$path" ]; then
      stamp=$(fat_time "$path")
      bytes=$(stat -c %s "$path")
    fi
    put "$file" "$record" "URL $(le "$used" 4)"
    put "$file" $((record + 32)) "$(le "$bytes" 8)"
    put "$file" $((record + 52)) "$(le $((0x68)) 4)$(le "$sub" 1)\\x00\\x10\\x10"
    put "$file" $((record + 64)) "$(le "$type" 4)"
    put "$file" $((record + 84)) "$(le 1 4)"
    put "$file" $((record + 92)) "$(le $((stamp >> 16)) 2)$(le $((stamp & 65535)) 2)"
    put "$file" $((record + 0x68)) "$url"
    if [ -n "$name" ]; then
      local at=$((0x68 + (${#url} + 4) / 4 * 4))
      put "$file" $((record + 60)) "$(le "$at" 4)"
      put "$file" $((record + at)) "$name"
    fi
    # One slot per entry, in a bucket of its own; the key's low bits 0 mean "URL".
    slot=$((0x4000 + 16 + n * 7 * 8))
    put "$file" "$slot" "$(le $(((n + 1) << 6)) 4)$(le "$record" 4)"
    if [ "$sub" -lt 254 ]; then files_in[sub]=$((files_in[sub] + 1)); fi
    usage=$((usage + bytes))
    blocks=$((blocks + used))
    record=$((record + used * 128))
    n=$((n + 1))
  done
  for ((i = 0; i < ${#dirs[@]}; i++)); do put "$file" $((76 + 12 * i)) "$(le "${files_in[i]}" 4)"; done
  put "$file" 40 "$(le "$blocks" 4)"
  put "$file" 56 "$(le "$usage" 8)"
  # The allocation bitmap: the first $blocks blocks are in use.
  local bitmap=""
  for ((i = 0; i + 8 <= blocks; i += 8)); do bitmap+='\xff'; done
  [ $((blocks % 8)) -gt 0 ] && bitmap+=$(printf '\\x%02x' $(((1 << (blocks % 8)) - 1)))
  put "$file" $((0x250)) "$bitmap"
}

cookie=$((0x00100000))
visited=$((0x00200000))

mkdir -p "$cookies" "$content/6MA1TNN4" "$content/2EWOP3RJ" "$recovery"
printf 'sitzung\n1\nwww.example.com/\n1536\n' > "$cookies/demo@www.example[1].txt"
printf 'id\n4f2a91\ntracker.example.net/ads/\n1536\n' > "$cookies/demo@tracker.example[2].txt"
printf 'warenkorb\n3\nshop.example.org/\n1536\n' > "$cookies/demo@shop.example[1].txt"
index_dat "$cookies/index.dat" "" \
  "$cookie|Cookie:$user@www.example.com/|demo@www.example[1].txt|254|$cookies/demo@www.example[1].txt" \
  "$cookie|Cookie:$user@tracker.example.net/ads/|demo@tracker.example[2].txt|254|$cookies/demo@tracker.example[2].txt" \
  "$cookie|Cookie:$user@shop.example.org/|demo@shop.example[1].txt|254|$cookies/demo@shop.example[1].txt"

printf '<html><body>Kontostand</body></html>\n' > "$content/6MA1TNN4/konto[1].htm"
head -c 20000 /dev/zero > "$content/2EWOP3RJ/logo[1].png"
index_dat "$content/index.dat" "6MA1TNN4,2EWOP3RJ" \
  "1|https://bank.example.com/konto.htm|konto[1].htm|0|$content/6MA1TNN4/konto[1].htm" \
  "1|https://bank.example.com/logo.png|logo[1].png|1|$content/2EWOP3RJ/logo[1].png"

index_dat "$history/index.dat" "" \
  "$visited|Visited: $user@https://bank.example.com/konto.htm||254|" \
  "$visited|Visited: $user@http://www.example.com/||254|" \
  "$visited|Visited: $user@http://shop.example.org/warenkorb||254|"
printf 'R' > "$recovery/{5A1C0E7D-2F4B-11EF-9A1C-000C29D3F2A1}.dat"

cat >> "$prefix/user.reg" <<REG

[Software\\\\Microsoft\\\\Internet Explorer\\\\IntelliForms\\\\Storage1] 1700000000
"3AE9E2C0B1D4F5A6"=hex:01,00,00,00,10,00,00,00
"8C1B7D2E9F0A3B4C"=hex:01,00,00,00,10,00,00,00

[Software\\\\Microsoft\\\\Internet Explorer\\\\IntelliForms\\\\Storage2] 1700000000
"D41D8CD98F00B204E9800998ECF8427E"=hex:01,00,00,00,20,00,00,00

[Software\\\\Microsoft\\\\Internet Explorer\\\\TypedURLs] 1700000000
"url1"="https://bank.example.com/"
"url2"="http://shop.example.org/warenkorb"
REG
