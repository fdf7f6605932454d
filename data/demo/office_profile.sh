#!/usr/bin/env bash
# Adds the traces of the Office, multimedia and further-programs cleaners to a demo prefix: the
# recent lists of Access, Excel, FrontPage, PowerPoint, Word and Publisher with Office's folder
# of recently used documents; Media Player, RealPlayer (with its data folder), Photo Editor and
# Paint; Acrobat Reader, WordPad, GetRight (with its history file), the Google Toolbar (also in
# the chosen Firefox profile kw1demo.default), OpenOffice 1.0, 1.1 and 2.0, WinZip and
# PowerArchiver. Each list keeps a value or key that is no trace.
#
# Usage: office_profile.sh PREFIX USER   (after netscape_profile.sh, which makes the profile)
set -euo pipefail

prefix=${1:?usage: office_profile.sh PREFIX USER}
user=${2:?usage: office_profile.sh PREFIX USER}
c="$prefix/drive_c"
appdata="$c/users/$user/AppData/Roaming"

cat >> "$prefix/user.reg" <<'REG'

[Software\\Microsoft\\Office\\11.0\\Access\\Settings] 1700000000
"MRU1"="C:\\users\\demo\\Documents\\Adressen.mdb"
"MRU2"="C:\\users\\demo\\Documents\\Kunden.mdb"
"Language"="de"

[Software\\Microsoft\\Office\\14.0\\Excel\\Place MRU] 1700000000
"Item 1"="[F00000000][T01D0000000000000]*C:\\users\\demo\\Documents\\"
"Item 2"="[F00000000][T01D0000000000001]*C:\\users\\demo\\Finanzen\\"

[Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent Page List] 1700000000
"Page1"="http://intranet/privat.htm"

[Software\\Microsoft\\FrontPage\\Explorer\\FrontPage Explorer\\Recent File List] 1700000000
"File1"="C:\\users\\demo\\Documents\\web\\index.htm"

[Software\\Microsoft\\Office\\11.0\\PowerPoint\\Recent File List] 1700000000
"File1"="C:\\users\\demo\\Documents\\Vortrag.ppt"
"File2"="C:\\users\\demo\\Documents\\Urlaub.ppt"

[Software\\Microsoft\\Office\\12.0\\PowerPoint\\File MRU] 1700000000
"Item 1"="[F00000000][T01D0000000000000]*C:\\users\\demo\\Documents\\Bilanz.pptx"

[Software\\Microsoft\\Office\\14.0\\Word\\Place MRU] 1700000000
"Item 1"="[F00000000][T01D0000000000000]*C:\\users\\demo\\Bewerbungen\\"

[Software\\Microsoft\\Office\\10.0\\Publisher\\Recent File List] 1700000000
"File1"="C:\\users\\demo\\Documents\\Einladung.pub"
"File2"="C:\\users\\demo\\Documents\\Flyer.pub"

[Software\\Microsoft\\Office\\11.0\\Common\\General] 1700000000
"RecentFiles"="Recent"

[Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList] 1700000000
"File0"="C:\\users\\demo\\Music\\Lied.mp3"
"File1"="C:\\users\\demo\\Videos\\Urlaub.avi"

[Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList] 1700000000
"URL0"="http://radio.example.com/stream"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips1] 1700000000
@="http://video.example.com/clip1.rm"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips2] 1700000000
@="file://C:\\users\\demo\\Videos\\clip2.rm"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\OpenLocationClips] 1700000000
@="rtsp://live.example.com/news"

[Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\Volume] 1700000000
@="80"

[Software\\RealNetworks\\Preferences\\UserDataPath] 1700000000
@="C:\\users\\demo\\AppData\\Roaming\\Real\\RealPlayer\\"

[Software\\Microsoft\\Photo Editor\\3.0\\Microsoft Photo Editor] 1700000000
"LastFile1"="C:\\users\\demo\\Pictures\\Ausweis.jpg"
"LastFile2"="C:\\users\\demo\\Pictures\\Strand.jpg"
"Zoom"="100"

[Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List] 1700000000
"File1"="C:\\users\\demo\\Pictures\\Skizze.bmp"

[Software\\Adobe\\Acrobat Reader\\4.0\\AdobeViewer] 1700000000
"avpRecentFile1"="C:\\users\\demo\\Documents\\Steuer.pdf"
"MaxApp"="1"

[Software\\Adobe\\Acrobat Reader\\9.0\\AVGeneral\\cRecentFiles\\c1] 1700000000
"tDIText"="/C/users/demo/Documents/Vertrag.pdf"

[Software\\Adobe\\Acrobat Reader\\9.0\\AVGeneral\\cRecentFiles\\c2] 1700000000
"tDIText"="/C/users/demo/Documents/Rechnung.pdf"

[Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List] 1700000000
"File1"="C:\\users\\demo\\Documents\\Notiz.rtf"
"File2"="C:\\users\\demo\\Documents\\Brief.rtf"

[Software\\Headlight\\GetRight\\MRU] 1700000000
"MRU1"="http://download.example.com/setup.exe"
"File1"="C:\\users\\demo\\Downloads\\setup.exe"
"Desc1"="Setup"
"URL1"="http://download.example.com/setup.exe"

[Software\\Headlight\\GetRight\\TypedURLs] 1700000000
"1"="http://download.example.com/film.avi"

[Software\\Headlight\\GetRight\\Config] 1700000000
"GetRightHST"="C:\\users\\demo\\AppData\\Roaming\\GetRight\\history.hst"
"MaxDownloads"="3"

[Software\\Google\\NavClient\\1.0\\History] 1700000000
"1"="kredit vergleich"
"2"="hautarzt"

[Software\\Nico Mak Computing\\WinZip\\filemenu] 1700000000
"filemenu1"="C:\\users\\demo\\Documents\\Fotos.zip"
"filemenu2"="C:\\users\\demo\\Documents\\Backup.zip"

[Software\\PowerArchiver\\Files] 1700000000
"Active_File1"="C:\\users\\demo\\Documents\\Archiv.rar"
"Active_File2"="C:\\users\\demo\\Documents\\Alt.7z"
"Count"="2"
REG

cat >> "$prefix/system.reg" <<'REG'

[Software\\CLASSES\\Software\\RealNetworks\\RealPlayer\\6.0\\Preferences\\MostRecentClips1] 1700000000
@="http://video.example.com/clip1.rm"
REG

# Office's folder of recently used documents, named "Recent" in the registry above.
recent="$appdata/Microsoft/Office/Recent"
mkdir -p "$recent"
for name in Adressen.mdb.LNK Vortrag.ppt.LNK Einladung.pub.LNK; do
  head -c 500 /dev/zero > "$recent/$name"
done

real="$appdata/Real/RealPlayer"
mkdir -p "$real/History"
printf 'http://video.example.com/clip1.rm\r\n' > "$real/History/0001.rhx"
printf 'rtsp://live.example.com/news\r\n' > "$real/History/0002.rhx"
printf 'video.example.com\tFALSE\t/\tFALSE\t0\tid\t7\n' > "$real/cookies.txt"
printf '[urls]\r\n1=http://video.example.com/\r\n' > "$real/urls.ini"
printf 'volume=80\r\n' > "$real/prefs.txt"

mkdir -p "$appdata/GetRight"
printf 'http://download.example.com/setup.exe\r\n' > "$appdata/GetRight/history.hst"

mkdir -p "$appdata/Google/Local Search History"
printf 'steuererklaerung\r\n' > "$appdata/Google/Local Search History/google%2Eweb.w"
toolbar="$appdata/Mozilla/Firefox/Profiles/kw1demo.default/GoogleToolbarData"
mkdir -p "$toolbar"
printf '<?xml version="1.0"?>\r\n<searchhistory>\r\n<search query="kredit"/>\r\n<search query="scheidung anwalt"/>\r\n</searchhistory>\r\n' \
  > "$toolbar/searchhistory.xml"

# OpenOffice: 1.0 and 1.1 as sversion.ini lists them, 2.0 in its user installation.
printf '[Versions]\r\nOpenOffice.org 1.0.2=file:///C:/Program%%20Files/OpenOffice.org1.0.2\r\nOpenOffice.org 1.1.5=file:///C:/Program%%20Files/OpenOffice.org1.1.5\r\n' \
  > "$appdata/sversion.ini"
oo10="$c/Program Files/OpenOffice.org1.0.2"
mkdir -p "$oo10/program" "$oo10/user/instance/org/openoffice/office"
printf '[Bootstrap]\r\nCFG_UserDataURL=${$BootstrapFile:UserInstallation}/user\r\n' \
  > "$oo10/program/configmgr.ini"
printf '<?xml version="1.0"?>\r\n<Common>\r\n<History>\r\n<List>\r\n<URL>file:///C:/Brief.sxw</URL>\r\n<URL>file:///C:/Konto.sxc</URL>\r\n</List>\r\n</History>\r\n<Save>1</Save>\r\n</Common>\r\n' \
  > "$oo10/user/instance/org/openoffice/office/common.xml"
history_node() {
  mkdir -p "$(dirname "$1")"
  printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<oor:component-data oor:name="Common">\r\n <node oor:name="History">\r\n  <node oor:name="PickList">\r\n   <node oor:name="p0" oor:op="replace"><prop oor:name="URL"><value>file:///C:/%s</value></prop></node>\r\n  </node>\r\n  <node oor:name="List">\r\n   <node oor:name="h0" oor:op="replace"><prop oor:name="URL"><value>file:///C:/%s</value></prop></node>\r\n  </node>\r\n </node>\r\n <node oor:name="Save"><prop oor:name="Document"><value>true</value></prop></node>\r\n</oor:component-data>\r\n' \
    "$2" "$2" > "$1"
}
history_node "$c/Program Files/OpenOffice.org1.1.5/user/registry/data/org/openoffice/Office/Common.xcu" Vertrag.sxw
history_node "$appdata/OpenOffice.org2/user/registry/data/org/openoffice/Office/Common.xcu" Lebenslauf.odt
