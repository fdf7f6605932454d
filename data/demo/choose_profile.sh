#!/usr/bin/env bash
# Adds a profile folder to the profiles chosen for cleaning: the setting "Netscape" of the demo
# prefix's registry store, one Windows path followed by ";;" each.
#
# Usage: choose_profile.sh PREFIX WINDOWS_PATH
set -euo pipefail

prefix=${1:?usage: choose_profile.sh PREFIX WINDOWS_PATH}
path=${2:?usage: choose_profile.sh PREFIX WINDOWS_PATH}
reg="$prefix/user.reg"
header='[Software\\Kehrwisch]'
entry="${path//\\/\\\\};;"

grep -qF "$header" "$reg" || printf '\n%s 1700000000\n' "$header" >> "$reg"
# awk -v would undo the doubled backslashes: the texts come through the environment.
if grep -q '^"Netscape"="' "$reg"; then
  ENTRY=$entry awk \
    '/^"Netscape"="/ { sub(/"$/, ""); print $0 ENVIRON["ENTRY"] "\""; next } { print }' \
    "$reg" > "$reg.new"
else
  HEADER=$header LINE="\"Netscape\"=\"$entry\"" awk \
    '{ print } index($0, ENVIRON["HEADER"]) == 1 { print ENVIRON["LINE"] }' "$reg" > "$reg.new"
fi
mv "$reg.new" "$reg"
