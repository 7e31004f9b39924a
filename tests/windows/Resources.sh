#!/usr/bin/env bash
# What Windows reads of the program's files before it runs them, read back
# through Windows' own calls under wine: the manifest (per-monitor v2 DPI
# awareness, Windows 10 and 11, the UTF-8 code page), the version resource
# with the maker and the copyright, and the icon, which the installer must
# carry too, as the .ico has it.
#
# Usage: Resources.sh ICO PROBE EXE COM INSTALLER WINE-RUN...
set -uo pipefail
ico=$1 probe=$2 exe=$3 com=$4 installer=$5
shift 5
wine=("$@")
. "$(dirname "$0")/../support/lib.sh"
make_work

resources() {
  "${wine[@]}" "$probe" resources "Z:$1" | tr -d '\r'
}
# The .ico's own images, as "icon WIDTHxHEIGHT BYTES" (0 for 256).
read -r -a header < <(od -An -tu2 -N6 "$ico")
for ((i = 0; i < header[2]; i++)); do
  read -r -a entry < <(od -An -tu1 -j$((6 + 16 * i)) -N2 "$ico")
  read -r bytes < <(od -An -tu4 -j$((6 + 16 * i + 8)) -N4 "$ico")
  echo "icon ${entry[0]}x${entry[1]} $bytes"
done >"$work/ico.txt"
[ -s "$work/ico.txt" ] || fail "no images in $ico"
copyright='LegalCopyright=Telif hakkı © [0-9]{4}(-[0-9]{4})? Hesap Makinesi geliştiricileri'
# same_icon FILE: the icons read into FILE are the .ico's own.
same_icon() {
  grep '^icon ' "$1" | diff "$work/ico.txt" - >"$work/icon.diff"
}

for file in "$exe" "$com"; do
  name=$(basename "$file")
  resources "$file" >"$work/$name.txt" || fail "the probe could not read $file"
  for line in \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' \
    'CompanyName=Hesap Makinesi geliştiricileri' \
    "OriginalFilename=$name"; do
    grep -qF -- "$line" "$work/$name.txt" || fail "$name lacks $line: $(cat "$work/$name.txt")"
  done
  grep -qxE "$copyright" "$work/$name.txt" ||
    fail "$name has no copyright line: $(grep LegalCopyright "$work/$name.txt")"
  same_icon "$work/$name.txt" ||
    fail "the icon of $name is not $ico: $(cat "$work/icon.diff")"
done
echo "ok: the manifest, the version and the icon of $(basename "$exe") and $(basename "$com")"

resources "$installer" >"$work/installer.txt" || fail "the probe could not read $installer"
same_icon "$work/installer.txt" ||
  fail "the installer's icon is not the program's: $(cat "$work/icon.diff")"
for line in 'CompanyName=Hesap Makinesi geliştiricileri' 'ProductName=Hesap Makinesi'; do
  grep -qxF -- "$line" "$work/installer.txt" || fail "the installer lacks $line: $(cat "$work/installer.txt")"
done
grep -qxE "$copyright" "$work/installer.txt" ||
  fail "the installer has no copyright line: $(grep LegalCopyright "$work/installer.txt")"
echo "ok: the installer's icon and version"
