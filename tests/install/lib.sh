# Shared by the install tests.

# need, and what else the shell tests share.
. "$(dirname "${BASH_SOURCE[0]}")/../support/lib.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# copy_sources SOURCE DEST: the sources without any build tree, as a
# packager gets them: the files git knows, edited or not, or everything but
# build/ outside a checkout.
copy_sources() {
  local source=$1 dest=$2
  mkdir -p "$dest"
  if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard \
      | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh \
      | tar --null -T - -cf -) | tar -C "$dest" -xf -
  else
    tar -C "$source" --exclude=./build -cf - . | tar -C "$dest" -xf -
  fi
}

# build_package SOURCE VERSION ARCH DIR [VAR=VALUE...]: the binary packages
# built from a copy of SOURCE in DIR/hesap-makinesi as a packager builds them
# (dpkg-buildpackage -us -uc -b; for another architecture than the host's
# -a ARCH -Pcross,nocheck, as Debian checks that a package cross-builds),
# with the VAR=VALUE settings in its environment. The packages and build.log
# land in DIR; $deb is then the program's package, which must be ARCH's.
build_package() {
  local source=$1 version=$2 arch=$3 dir=$4 missing options=(-us -uc -b) needs=()
  shift 4
  if [ "$arch" != "$(dpkg --print-architecture)" ]; then
    options+=(-a "$arch" -Pcross,nocheck)
    needs=(-a "$arch" -P cross,nocheck)
  fi
  missing=$(cd "$source" && dpkg-checkbuilddeps "${needs[@]}" 2>&1) \
    || fail "$arch build dependencies missing (sudo apt-get build-dep ${needs[*]} ./): $missing"
  copy_sources "$source" "$dir/hesap-makinesi"
  (cd "$dir/hesap-makinesi" && env "$@" dpkg-buildpackage "${options[@]}" >"$dir/build.log" 2>&1) \
    || fail "dpkg-buildpackage ${options[*]} failed in $dir: $(failed_test_output "$dir/build.log")$(tail -n 40 "$dir/build.log")"
  deb=$dir/hesap-makinesi_${version}_$arch.deb
  [ -f "$deb" ] || fail "no $(basename "$deb"); the build wrote: $(ls "$dir")"
  [ "$(dpkg-deb --field "$deb" Architecture)" = "$arch" ] \
    || fail "Architecture is '$(dpkg-deb --field "$deb" Architecture)', not $arch"
}

# What the tests that failed in dh_auto_test wrote: its ctest runs verbose,
# and in parallel marks each line with the test's number.
failed_test_output() {
  local number
  for number in $(sed -n 's/^[[:space:]]*\([0-9]\+\) - .*(\(Failed\|Timeout\|SEGFAULT\|Subprocess aborted\|Exception\).*/\1/p' "$1"); do
    echo "--- test $number:"
    grep "^$number: " "$1" | tail -n 60
  done
}

# What the program installs, relative to the prefix: one table for the
# install tree and the Debian package alike. KIND "deb" adds what debhelper
# puts in: the changelog, and man pages compressed.
expected_files() {
  local id=$1 kind=${2:-tree} size man=
  [ "$kind" = deb ] && man=.gz
  echo bin/hesap-makinesi
  echo "share/applications/$id.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  echo share/doc/hesap-makinesi/copyright
  [ "$kind" = deb ] && echo share/doc/hesap-makinesi/changelog.gz
  echo "share/man/man1/hesap-makinesi.1$man"
  echo "share/man/tr/man1/hesap-makinesi.1$man"
  echo "share/icons/hicolor/scalable/apps/$id.svg"
  for size in $ICON_SIZES; do
    echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
}
# The sizes data/icons/make-icons.sh renders.
ICON_SIZES=$(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../../data/icons/sizes")

# Width and height from a PNG's IHDR chunk, e.g. "48 48".
png_size() {
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))" \
       "$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

# check_tree PREFIX ID VERSION [KIND]: exactly the expected files under
# PREFIX, icons of the size their folder names, and the desktop entry and
# metainfo pointing at the installed program, icon and desktop entry.
check_tree() {
  local prefix=$1 id=$2 version=$3 kind=${4:-tree} size actual
  actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
  diff -u <(expected_files "$id" "$kind" | sort) <(echo "$actual") \
    || fail "installed files differ from the expected list (- expected, + installed)"

  [ -x "$prefix/bin/hesap-makinesi" ] || fail "bin/hesap-makinesi is not executable"
  for size in $ICON_SIZES; do
    local png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
      || fail "$png is not a PNG"
    [ "$(png_size "$png")" = "$size $size" ] \
      || fail "$png is $(png_size "$png"), not ${size}x${size}"
  done
  grep -q '<svg[ >]' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" \
    || fail "the scalable icon has no <svg> element"

  local desktop=$prefix/share/applications/$id.desktop
  local exec
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec" ] || fail "Exec=$exec is not an installed program"
  grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's Icon is not $id"

  local metainfo=$prefix/share/metainfo/$id.metainfo.xml
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $id.desktop"
  # Releases are listed newest first; the first must be this version.
  local newest
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] \
    || fail "the newest release in the metainfo is '$newest', the project is $version"
}
