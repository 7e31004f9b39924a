#!/usr/bin/env bash
# Installs the calculator with its installer, silently, into a wine prefix of
# the test's own, twice (the second time over the first, as an update does),
# checks what was installed, runs it, uninstalls it as Windows' own list of
# programs would, and checks that nothing of it is left: the prefix's files
# and registry are as they were before. The portable zip must hold the same
# files as the installed folder. While the program runs, neither a silent
# install nor a silent uninstall changes anything. Then it goes through the
# installer's pages as a user would, reading them with hm_windows_probe, and
# starts the program from the last one; the uninstaller asks for it to be
# closed, and goes on once it is.
#
# Usage: Installer.sh INSTALLER ZIP VERSION APP_ID PROBE
set -uo pipefail
installer=$1 zip=$2 version=$3 app_id=$4 probe=$5
. "$(dirname "$0")/../support/lib.sh"

require unzip strings iconv
need Xvfb xdotool
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || { echo "SKIP: no wine64 (scripts/setup windows installs it)"; exit 77; }
[ -f "$installer" ] && [ -f "$zip" ] || fail "no $installer or $zip: build the windows_installer target"

make_work
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko offers; and winemenubuilder would copy the Start-menu
# entry into this machine's own menus, outside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH
trap '"$wineserver" -k 2>/dev/null; end_work' EXIT
# From the start: wine's desktop comes up with the prefix's first program
# and stays without a display if there is none then.
start_xvfb -screen 0 1024x768x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Hesap Makinesi"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Hesap Makinesi.lnk"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$app_id"
expected='C:\Program Files\Hesap Makinesi'

# A start of Windows, after which the prefix's programs have all ended.
restart() {
  "$wine" wineboot -r >/dev/null 2>&1
  "$wineserver" -w
}
# The prefix's files and registry, without the times wine writes in it and
# the values of the device classes, which wine's display driver writes anew
# at each start (their keys stay in).
snapshot() {
  (cd "$drive" && find . | LC_ALL=C sort) >"$work/$1.files"
  local hive
  for hive in system user userdef; do
    awk '/^\[/ { sub(/\] [0-9]+$/, "]"); device = /^\[System\\\\CurrentControlSet\\\\Control\\\\Class\\\\/; print; next }
         !/^#time=/ && !device' "$WINEPREFIX/$hive.reg" >"$work/$1.$hive.reg"
  done
}

"$wine" wineboot -i >/dev/null 2>&1
"$wineserver" -w
# Wine's first start leaves a key or two that the next one takes away.
restart
snapshot before

probe() {
  "$wine" "$probe" "$@" | tr -d '\r'
}
# The portable copy, running, stops an install as an installed one would,
# before the installer has changed anything.
name=$(basename "$zip" .zip)
unzip -q "$zip" -d "$work/zip" || fail "cannot unpack $zip"
"$wine" "$work/zip/$name/hesap-makinesi.exe" >/dev/null 2>&1 &
app=$!
track $app
probe texts Form1 60 >/dev/null || fail "the portable copy showed no window"
"$wine" "$installer" /S
status=$?
[ $status = 2 ] || fail "a silent install beside the running portable copy ended with status $status"
[ ! -e "$folder" ] || fail "a silent install beside the running portable copy wrote $folder"
kill $app
"$wineserver" -w

for run in first second; do
  "$wine" "$installer" /S || fail "the $run silent install failed"
  "$wineserver" -w
done

# The zip holds the installed files, in a folder of its own, and nothing else.
[ "$(ls "$work/zip")" = "$name" ] || fail "the zip does not hold just the folder $name: $(ls "$work/zip")"
diff -r --exclude=uninstall.exe "$work/zip/$name" "$folder" >"$work/zip.diff" ||
  fail "the zip and the installed folder differ: $(cat "$work/zip.diff")"
[ -f "$folder/uninstall.exe" ] || fail "no uninstall.exe"

# The installed program answers on its own DLLs: WINEPATH is unset.
answer=$("$wine" 'C:\Program Files\Hesap Makinesi\hesap-makinesi.exe' --version; echo "status $?")
[ "$answer" = $'hesap-makinesi '"$version"$'\r\nstatus 0' ] || fail "--version answered: $answer"

# It starts on wine's desktop, with Qt's own Turkish texts.
LANG=tr_TR.UTF-8 WINEDEBUG=trace+file "$wine" 'C:\Program Files\Hesap Makinesi\hesap-makinesi.exe' \
  >/dev/null 2>"$work/files.log" &
app=$!
track $app
x_window_named Form1 $app 600 >/dev/null || fail "the installed program showed no window"
grep -q 'nt_to_unix_file_name.*Hesap Makinesi\\\\translations\\\\qtbase_tr.qm" -> ' "$work/files.log" ||
  fail "the program did not find translations\\qtbase_tr.qm"

# While it runs, a silent install over it and a silent uninstall (in place,
# _?=, so that its own status comes back) end with status 2 and leave the
# files and the entry as they were.
installed() {
  find "$folder" -printf '%P %s %T@\n' | LC_ALL=C sort
  "$wine" reg query "$key" 2>&1 | tr -d '\r'
}
installed >"$work/running.before"
"$wine" "$installer" /S
status=$?
[ $status = 2 ] || fail "a silent install over the running program ended with status $status"
# A batch file passes _?= and the folder unquoted, as the uninstaller needs.
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$expected" "$expected" >"$drive/uninstall.bat"
"$wine" cmd /c 'C:\uninstall.bat'
status=$?
rm -f "$drive/uninstall.bat"
[ $status = 2 ] || fail "a silent uninstall beside the running program ended with status $status"
installed | diff "$work/running.before" - >"$work/running.diff" ||
  fail "the running program's copy changed: $(cat "$work/running.diff")"
echo "ok: a silent install or uninstall beside the running program ends with status 2 and changes nothing"
kill $app
"$wineserver" -w

[ -f "$shortcut" ] || fail "no Start-menu entry"
# The target is there as the names of its folders, one by one.
{ echo; strings -el "$shortcut"; } | tr '\n' '|' | grep -qF '|Program Files|Hesap Makinesi|hesap-makinesi.exe|' ||
  fail "the Start-menu entry does not start the program: $(strings -el "$shortcut")"

# The entry of the list of programs, each value as it must read.
size=$(find "$folder" -type f ! -name uninstall.exe -printf '%s\n' | awk '{ s += $1 } END { print int((s + 1023) / 1024) }')
"$wine" reg query "$key" >"$work/key.txt" 2>&1 || fail "no key $key: $(cat "$work/key.txt")"
while IFS='|' read -r value type data; do
  grep -qxF "    $value    $type    $data" <(tr -d '\r' <"$work/key.txt") ||
    fail "$value is not $type $data: $(cat "$work/key.txt")"
done <<EOF
DisplayName|REG_SZ|Hesap Makinesi
DisplayVersion|REG_SZ|$version
UninstallString|REG_SZ|"$expected\\uninstall.exe"
QuietUninstallString|REG_SZ|"$expected\\uninstall.exe" /S
DisplayIcon|REG_SZ|$expected\\hesap-makinesi.exe,0
InstallLocation|REG_SZ|$expected
EstimatedSize|REG_DWORD|$(printf '0x%x' "$size")
EOF
# reg query writes in the ANSI code page, which lacks "ş"; its export is
# UTF-16.
"$wine" reg export "$key" 'C:\key.reg' /y >/dev/null 2>&1 || fail "reg export $key failed"
iconv -f UTF-16 -t UTF-8 "$drive/key.reg" | tr -d '\r' >"$work/key.reg"
rm -f "$drive/key.reg"
grep -qxF '"Publisher"="Hesap Makinesi geliştiricileri"' "$work/key.reg" ||
  fail "the publisher is not Hesap Makinesi geliştiricileri: $(grep Publisher "$work/key.reg")"

# The uninstaller copies itself to the temp folder, starts the copy and
# returns at once; the copy ends with the prefix's wineserver. It leaves
# itself and its folder for Windows to delete at the next start.
"$wine" 'C:\Program Files\Hesap Makinesi\uninstall.exe' /S || fail "the silent uninstall failed"
"$wineserver" -w
[ ! -e "$folder" ] || fail "left in Program Files: $(cd "$folder" && find .)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"

# As a user installs: each page read as it shows, İleri or Kur pressed
# (control 1, the wizard's next button) once it is the page expected.
# page TITLE TEXT...: waits for the page whose controls show each TEXT as
# a line; the page's "ID|TEXT" lines in $work/page.txt.
page() {
  local title=$1 text
  shift
  for _ in $(seq 30); do
    probe texts "$title" 2 >"$work/page.txt"
    for text; do
      grep -qxF -- "$text" <(cut -d'|' -f2- "$work/page.txt") || { sleep 0.5; continue 2; }
    done
    return 0
  done
  fail "no page of $title showed $*: $(cat "$work/page.txt")"
}
setup='Hesap Makinesi Kurulumu'
removal='Hesap Makinesi Kaldırma'
"$wine" "$installer" &
track $!
page "$setup" 'Hesap Makinesi MIT Lisansı ile dağıtılan özgür yazılımdır.' 'Devam etmek için İleri düğmesine basın.'
for text in 'Telif hakkı © [0-9]{4}(-[0-9]{4})? Hesap Makinesi geliştiricileri' \
  '.*Qt, GMP ve MPFR kitaplıkları GNU Kısıtlı Genel Kamu Lisansı \(LGPL\).*' '.*"licences".*SOURCES\.txt.*'; do
  grep -qxE -- "$text" <(cut -d'|' -f2- "$work/page.txt") || fail "the licence page lacks $text: $(cat "$work/page.txt")"
done
probe click "$setup" 1
page "$setup" "$expected"
probe click "$setup" 1
# The run box is ticked as the page opens.
page "$setup" 'Hesap Makinesi bilgisayarınıza yüklendi.' "Hesap Makinesi'ni başlat"
! grep -q '  ' "$work/page.txt" || fail "the last page has a double space: $(cat "$work/page.txt")"
echo "ok: the licence page, the folder and the last page in Turkish"
probe click "$setup" 1
probe texts Form1 60 >/dev/null || fail "Bitir with the run box ticked started no program"
echo "ok: the last page's box started the program"

# The uninstaller, from Windows' list, while the program runs: Kaldır, a
# question to close it; closed, it goes on.
"$wine" 'C:\Program Files\Hesap Makinesi\uninstall.exe' || fail "the uninstaller did not start"
page "$removal" '&Kaldır' "$expected\\"
probe click "$removal" 1
page "$removal" 'Hesap Makinesi çalışıyor. Kaldırmanın sürmesi için programı kapatıp yeniden deneyin.'
[ -f "$folder/hesap-makinesi.exe" ] || fail "the uninstaller removed files before the program was closed"
probe close Form1
for _ in $(seq 100); do
  probe texts Form1 0 >/dev/null || break
  sleep 0.1
done
probe click "$removal" 4 # Retry
page "$removal" '&Kapat'
probe click "$removal" 1
timeout 60 "$wineserver" -w || fail "the uninstaller did not end: $(probe texts "$removal" 0)"
[ ! -e "$folder" ] || fail "left in Program Files after the uninstall: $(cd "$folder" && find .)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left after the uninstall"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstall left its entry"
echo "ok: the uninstaller waited for the program to be closed, then removed it all"
restart
snapshot after
for list in files system.reg user.reg userdef.reg; do
  diff "$work/before.$list" "$work/after.$list" >"$work/$list.diff" ||
    fail "after the uninstall, $list differs from before the install: $(head -n 40 "$work/$list.diff")"
done
echo "installed, started and uninstalled without a trace"
