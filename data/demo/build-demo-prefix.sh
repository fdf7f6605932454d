#!/usr/bin/env bash
# Builds a fresh demo prefix: a small "Windows" in Wine's layout holding the traces that the
# cleaners of Kehrwisch find, so that an unattended run over it has something to delete.
#
#   data/demo/build-demo-prefix.sh FOLDER
#
# FOLDER must not exist yet. Each cleaner adds its traces in a function of its own below and
# calls it at the end; registry values go into the heredocs of the .reg files.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
prefix=$1
if [ -e "$prefix" ]; then
  echo "$prefix exists already; the demo prefix is always built fresh" >&2
  exit 1
fi

c="$prefix/drive_c"
profile="$c/users/demo"

folders() {
  mkdir -p "$prefix/dosdevices" \
    "$c/windows/system32" "$c/windows/temp" "$c/Program Files" "$c/ProgramData" \
    "$profile/Temp" "$profile/Desktop" "$profile/Documents" \
    "$profile/AppData/Roaming/Microsoft/Windows/Recent" \
    "$profile/AppData/Local/Microsoft/Windows/INetCache" \
    "$profile/AppData/Local/Microsoft/Windows/INetCookies" \
    "$profile/AppData/Local/Microsoft/Windows/History"
  ln -s ../drive_c "$prefix/dosdevices/c:"
  ln -s / "$prefix/dosdevices/z:"
}

registry() {
  cat > "$prefix/system.reg" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win32

[Software\\Microsoft\\Windows NT\\CurrentVersion] 1700000000
"CurrentBuildNumber"="2600"
"CurrentVersion"="5.1"
"ProductName"="Microsoft Windows XP"
"SystemRoot"="C:\\windows"

[Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList] 1700000000
"ProfilesDirectory"=str(2):"C:\\users"

[System\\CurrentControlSet\\Control\\Session Manager\\Environment] 1700000000
"TEMP"=str(2):"%SystemRoot%\\temp"
"TMP"=str(2):"%SystemRoot%\\temp"
"windir"=str(2):"%SystemRoot%"
REG

  cat > "$prefix/user.reg" <<'REG'
WINE REGISTRY Version 2
;; All keys relative to \\User\\S-1-5-21-0-0-0-1000

#arch=win32

[Environment] 1700000000
"TEMP"="C:\\users\\demo\\Temp"
"TMP"="C:\\users\\demo\\Temp"

[Software\\Kehrwisch] 1700000000
"ErrorLogFile"="1"
"LogFile"="1"

[Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit] 1700000000
"LastKey"="HKEY_CURRENT_USER\\Software\\Geheim"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\txt] 1700000000
"a"="C:\\users\\demo\\Documents\\Tagebuch.txt"
"b"="C:\\users\\demo\\Documents\\Passw\xf6rter.txt"
"MRUList"="ba"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Doc Find Spec MRU] 1700000000
"a"="bewerbung*.doc"
"MRUList"="a"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FindComputerMRU] 1700000000
"a"="NACHBAR-PC"
"MRUList"="a"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Map Network Drive MRU] 1700000000
"a"="\\\\server\\privat"
"MRUList"="a"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU] 1700000000
"a"="regedit\\1"
"b"="notepad C:\\users\\demo\\Documents\\Tagebuch.txt\\1"
"MRUList"="ba"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1700000000
"AppData"="C:\\users\\demo\\AppData\\Roaming"
"Cache"="C:\\users\\demo\\AppData\\Local\\Microsoft\\Windows\\INetCache"
"Cookies"="C:\\users\\demo\\AppData\\Local\\Microsoft\\Windows\\INetCookies"
"Desktop"="C:\\users\\demo\\Desktop"
"History"="C:\\users\\demo\\AppData\\Local\\Microsoft\\Windows\\History"
"Local AppData"="C:\\users\\demo\\AppData\\Local"
"Personal"="C:\\users\\demo\\Documents"
"Recent"="C:\\users\\demo\\AppData\\Roaming\\Microsoft\\Windows\\Recent"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders] 1700000000
"AppData"=str(2):"%USERPROFILE%\\AppData\\Roaming"
"Cache"=str(2):"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCache"
"Cookies"=str(2):"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCookies"
"Desktop"=str(2):"%USERPROFILE%\\Desktop"
"History"=str(2):"%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\History"
"Local AppData"=str(2):"%USERPROFILE%\\AppData\\Local"
"Personal"=str(2):"%USERPROFILE%\\Documents"
"Recent"=str(2):"%USERPROFILE%\\AppData\\Roaming\\Microsoft\\Windows\\Recent"

[Software\\Microsoft\\Windows NT\\CurrentVersion\\Network\\Persistent Connections] 1700000000
"a"="\\\\server\\privat"
"MRUList"="a"
REG

  printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\.Default\n\n#arch=win32\n' \
    > "$prefix/userdef.reg"
}

# The Windows cleaner: temp folders of the user and of the machine, recent documents.
windows_traces() {
  local i
  for i in 1 2 3; do
    head -c $((i * 40000)) /dev/zero > "$profile/Temp/~setup$i.tmp"
  done
  mkdir -p "$profile/Temp/Installer"
  printf 'Protokoll einer Installation\r\n' > "$profile/Temp/Installer/install.log"
  head -c 120000 /dev/zero > "$c/windows/temp/update.tmp"
  for name in Tagebuch.txt.lnk Kontoauszug.pdf.lnk Urlaub.jpg.lnk; do
    printf 'L' > "$profile/AppData/Roaming/Microsoft/Windows/Recent/$name"
  done
  printf 'Liebes Tagebuch\r\n' > "$profile/Documents/Tagebuch.txt"
}

folders
registry
windows_traces
