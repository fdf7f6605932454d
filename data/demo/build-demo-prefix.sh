#!/usr/bin/env bash
# Builds a fresh demo prefix: a small "Windows" in Wine's layout holding the traces that the
# cleaners of Kehrwisch find, so that an unattended run over it has something to delete.
#
#   data/demo/build-demo-prefix.sh FOLDER [DATA_HOME [PROGRAM_DIR [HOST_HOME]]]
#
# FOLDER must not exist yet. Each cleaner adds its traces in a function of its own below and
# calls it at the end; registry values go into the heredocs of the .reg files.
#
# The recycle bin is the user's trash, not part of the prefix: with DATA_HOME (the
# $XDG_DATA_HOME of the run) two deleted files go into DATA_HOME/Trash. The clipboard is the
# desktop's and gets no trace here. With PROGRAM_DIR (the folder of the program that runs over
# the demo) the demo's own plug-in file goes there; its plug-ins work on the traces of DemoApp.
# With HOST_HOME (the HOME of the run, whose .config and .cache are its XDG_CONFIG_HOME and
# XDG_CACHE_HOME) the host gets a Chromium profile beside the Chrome profile of the prefix.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 4 ]; then
  echo "usage: $0 FOLDER [DATA_HOME [PROGRAM_DIR [HOST_HOME]]]" >&2
  exit 2
fi
prefix=$1
data_home=${2:-}
program_dir=${3:-}
host_home=${4:-}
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
"NoDeleteLowTemp"="1"
"Own1"="C:\\users\\demo\\Documents\\Notizen"
"Own2"="C:\\users\\demo\\Downloads"
"OwnFilter"="||>*.pdf"
"PlugIns"="Demo EXECUTE|1||Demo FILE|1||Demo INIFILE|1||Demo KEY|1||Demo KILLPROCESS|1||Demo REGCREATE|1||Demo SEARCHDIR|1||Demo TASK|1||Demo TEXTFILE|1||Demo XMLFILE|1"
"Save_Cookie"="Cookie:demo@www.example.com;;"
"Save_Cookie_CR"="example.com - consent;;"

[Software\\DemoApp] 1700000000
"Program"="C:\\Program Files\\DemoApp\\demoapp.exe"

[Software\\DemoApp\\Recent] 1700000000
"File1"="C:\\users\\demo\\Documents\\Tagebuch.txt"
"File2"="C:\\users\\demo\\Documents\\Bewerbung.doc"

[Network\\Persistent\\K] 1700000000
"RemotePath"="\\\\server\\archiv"
"UserName"="demo"

[Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\FilesNamedMRU] 1700000000
"000"="kontoauszug*"
"001"="bewerbung"

[Software\\Microsoft\\Search Assistant\\ACMru\\5603] 1700000000
"000"="gehaltsabrechnung"
"001"="arztbrief"

[Software\\Microsoft\\Search Assistant\\ACMru\\5647] 1700000000
"000"="NACHBAR-PC"
"001"="DRUCKER-BUERO"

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

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs] 1700000000
"0"=hex:54,00,61,00,67,00,65,00,62,00,75,00,63,00,68,00,2e,00,74,00,78,00,74,00,00,00
"MRUListEx"=hex:00,00,00,00,ff,ff,ff,ff

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs\\.txt] 1700000000
"0"=hex:54,00,61,00,67,00,65,00,62,00,75,00,63,00,68,00,2e,00,74,00,78,00,74,00,00,00
"MRUListEx"=hex:00,00,00,00,ff,ff,ff,ff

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

# The Windows cleaner: temp folders of the user and of the machine, recent documents; its
# registry lists are in user.reg above.
windows_traces() {
  local i recent="$profile/AppData/Roaming/Microsoft/Windows/Recent"
  for i in 1 2 3; do
    head -c $((i * 40000)) /dev/zero > "$profile/Temp/~setup$i.tmp"
  done
  mkdir -p "$profile/Temp/Installer"
  printf 'Protokoll einer Installation\r\n' > "$profile/Temp/Installer/install.log"
  # Kept: the demo's settings tick "Low-Ordner in Temp nicht löschen".
  mkdir -p "$profile/Temp/Low"
  head -c 5000 /dev/zero > "$profile/Temp/Low/browser.dat"
  head -c 120000 /dev/zero > "$c/windows/temp/update.tmp"
  for name in Tagebuch.txt.lnk Kontoauszug.pdf.lnk Urlaub.jpg.lnk; do
    printf 'L' > "$recent/$name"
  done
  # Kept: the folder's look and the jump lists of the taskbar.
  printf '[.ShellClassInfo]\r\nLocalizedResourceName=@shell32.dll,-21799\r\n' \
    > "$recent/Desktop.ini"
  mkdir -p "$recent/AutomaticDestinations" "$recent/CustomDestinations"
  printf 'J' > "$recent/AutomaticDestinations/5f7b5f1e01b83767.automaticDestinations-ms"
  printf 'J' > "$recent/CustomDestinations/5f7b5f1e01b83767.customDestinations-ms"
  printf 'Liebes Tagebuch\r\n' > "$profile/Documents/Tagebuch.txt"
}

# The plug-ins of the demo's own plug-in file (data/demo/OwnPlugins.ini): DemoApp's traces.
plugin_traces() {
  local roaming="$profile/AppData/Roaming/DemoApp" cache_home="$profile/AppData/Local/DemoApp"
  local profiles="$c/Program Files/DemoApp/Profiles"
  mkdir -p "$roaming" "$cache_home/Cache/img" "$cache_home/Logs" "$profiles/default/Cache" \
    "$profiles/work/cache2" "$profiles/work/Bookmarks"
  printf 'version=1\n' > "$cache_home/demoapp.cfg"
  head -c 20000 /dev/zero > "$cache_home/Cache/page1.bin"
  head -c 30000 /dev/zero > "$cache_home/Cache/img/photo.jpg"
  printf 'gestartet\r\n' > "$cache_home/Logs/helper.log"
  head -c 10000 /dev/zero > "$profiles/default/Cache/a.bin"
  head -c 5000 /dev/zero > "$profiles/work/cache2/b.bin"
  printf 'Lesezeichen\r\n' > "$profiles/work/Bookmarks/list.txt"
  printf '<settings>\r\n\t<searches>\r\n\t\t<s>Kontoauszug</s>\r\n\t\t<s>Arzt</s>\r\n\t</searches>\r\n</settings>\r\n' \
    > "$roaming/settings.xml"
  printf '[Recent]\r\nFile1=C:\\Brief.txt\r\nFile2=C:\\Bild.jpg\r\nMax=5\r\n' > "$roaming/demo.ini"
  printf 'Verlauf\r\n<entry>Suche: Kredit</entry>\r\n<entry>Seite: Bank</entry>\r\n' > "$roaming/history.txt"
  printf 'S' > "$roaming/session.dat"
  if [ -n "$program_dir" ]; then
    mkdir -p "$program_dir"
    cp "$(dirname "${BASH_SOURCE[0]}")/OwnPlugins.ini" "$program_dir/OwnPlugins.ini"
  fi
}

# Two own folders: notes emptied whole, downloads emptied but for the PDFs (an exclusion filter).
own_folder_traces() {
  local notes="$profile/Documents/Notizen" downloads="$profile/Downloads"
  mkdir -p "$notes/alt" "$downloads/bilder"
  head -c 100 /dev/zero > "$notes/einkauf.txt"
  head -c 200 /dev/zero > "$notes/alt/termine.txt"
  head -c 1000 /dev/zero > "$downloads/setup.exe"
  head -c 300 /dev/zero > "$downloads/bilder/foto.jpg"
  head -c 500 /dev/zero > "$downloads/rechnung.pdf"
}

# The recycle bin: two deleted files in the freedesktop.org trash of DATA_HOME.
trash_traces() {
  local trash="$data_home/Trash" entry name size
  mkdir -p "$trash/files" "$trash/info"
  for entry in Bewerbung_alt.doc:30000 Kontoauszug_2026.pdf:50000; do
    name=${entry%%:*}
    size=${entry##*:}
    head -c "$size" /dev/zero > "$trash/files/$name"
    printf '[Trash Info]\nPath=%s\nDeletionDate=2026-12-01T09:30:00\n' \
      "$profile/Documents/$name" > "$trash/info/$name.trashinfo"
  done
}

folders
registry
windows_traces
plugin_traces
own_folder_traces
"$(dirname "${BASH_SOURCE[0]}")/netscape_profile.sh" "$prefix" demo
"$(dirname "${BASH_SOURCE[0]}")/opera_profile.sh" "$prefix" demo
"$(dirname "${BASH_SOURCE[0]}")/firefox_profile.sh" "$prefix" demo
"$(dirname "${BASH_SOURCE[0]}")/ie_profile.sh" "$prefix" demo
"$(dirname "${BASH_SOURCE[0]}")/office_profile.sh" "$prefix" demo
"$(dirname "${BASH_SOURCE[0]}")/chromium_profile.sh" "$prefix" demo "$host_home"
if [ -n "$data_home" ]; then trash_traces; fi
