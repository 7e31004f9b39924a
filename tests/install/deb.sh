#!/usr/bin/env bash
# Usage: deb.sh SOURCE_DIR APP_ID VERSION
# Builds the Debian package from debian/ as a packager does
# (dpkg-buildpackage -us -uc -b), in a scratch copy of the sources, and
# checks it: control fields, lintian, hardening, the -dbgsym package, the
# installed tree, and the unpacked program starting on the offscreen platform.
# A second build elsewhere, with another umask, time zone and locale and
# without the tests, must give byte-identical packages.
# HM_PACKAGE_JOBS (default: all cores) sets the builds' parallelism;
# HM_KEEP_PACKAGE_WORK=1 keeps the scratch folder with the logs and packages.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need dpkg-buildpackage dh lintian hardening-check dpkg-deb dpkg-query

source=$1 id=$2 version=$3
arch=$(dpkg --print-architecture)
jobs=${HM_PACKAGE_JOBS:-$(nproc)}
work=$(mktemp -d)
if [ -n "${HM_KEEP_PACKAGE_WORK:-}" ]; then echo "scratch folder: $work"; else trap 'rm -rf "$work"' EXIT; fi

missing=$(cd "$source" && dpkg-checkbuilddeps 2>&1) \
  || fail "build dependencies missing (sudo apt-get build-dep ./): $missing"

# build DIR [VAR=VALUE...]: dpkg-buildpackage in DIR/hesap-makinesi, the
# packages land in DIR.
build() {
  local dir=$1
  shift
  copy_sources "$source" "$dir/hesap-makinesi"
  (cd "$dir/hesap-makinesi" && env "$@" dpkg-buildpackage -us -uc -b >"$dir/build.log" 2>&1) \
    || fail "dpkg-buildpackage failed in $dir: $(tail -n 40 "$dir/build.log")"
}

build "$work/a" DEB_BUILD_OPTIONS="parallel=$jobs"
deb=$work/a/hesap-makinesi_${version}_$arch.deb
dbgsym=$work/a/hesap-makinesi-dbgsym_${version}_$arch.deb
changes=$work/a/hesap-makinesi_${version}_$arch.changes
for f in "$deb" "$dbgsym" "$changes"; do
  [ -f "$f" ] || fail "no $(basename "$f"); the build wrote: $(ls "$work/a")"
done

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = hesap-makinesi ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] \
  || fail "Version is '$(field Version)': debian/changelog and the project disagree ($version)"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" == "Hesap Makinesi developers <"*">" ]] \
  || fail "Maintainer is '$(field Maintainer)', not the project"
for recommended in qt6-translations-l10n qt6-wayland; do
  grep -Eq "(^|, )$recommended( |,|$)" <<<"$(field Recommends)" \
    || fail "Recommends lacks $recommended: $(field Recommends)"
done

# Depends comes from dpkg-shlibdeps; it must name the Qt widgets runtime and
# the JPEG library, and every entry must be satisfied by this machine, which
# built and ran the program against them.
depends=$(field Depends)
grep -Eq '(^|, )libqt6widgets6( |,|$)' <<<"$depends" \
  || fail "Depends lacks libqt6widgets6: $depends"
grep -Eq '(^|, )(libturbojpeg0|libjpeg62-turbo)( |,|$)' <<<"$depends" \
  || fail "Depends lacks the JPEG library: $depends"
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
  satisfied=no
  IFS='|' read -ra alternatives <<<"$group"
  for alternative in "${alternatives[@]}"; do
    # "libc6 (>= 2.34)" -> name libc6, op >=, wanted 2.34
    read -r name op wanted <<<"$(tr -d '()' <<<"$alternative")"
    have=$(dpkg-query -W -f='${Version}' "${name%%:*}" 2>/dev/null) || continue
    if [ -z "${op:-}" ] || dpkg --compare-versions "$have" "$op" "$wanted"; then
      satisfied=yes
    fi
  done
  [ $satisfied = yes ] || fail "dependency '$group' is not satisfied here"
done

# Informational and pedantic tags are allowed; errors and warnings are not.
lintian --fail-on none "$changes" >"$work/lintian.log" 2>&1 || fail "lintian failed: $(cat "$work/lintian.log")"
! grep -E '^[EW]: ' "$work/lintian.log" || fail "lintian reports the lines above"

# Everything lives under /usr, and exactly the install tree is there, plus
# what debhelper adds (the changelog, the compressed man page).
dpkg-deb --extract "$deb" "$work/root"
[ "$(ls -A "$work/root")" = usr ] || fail "the package installs outside /usr: $(ls -A "$work/root")"
check_tree "$work/root/usr" "$id" "$version" deb

# hardening-check answers for what the binary shows. Control flow integrity
# can only answer "no" with Debian 12's toolchain: it needs CET-marked start
# files, which its glibc lacks. Stack clash protection is asked for, but it
# only shows in functions with frames larger than a page, which the program
# has none of, so that line says "unknown".
hardening=$(hardening-check --nocfprotection "$work/root/usr/bin/hesap-makinesi") \
  || fail "hardening-check: $hardening"
for line in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' 'Read-only relocations' \
  'Immediate binding'; do
  grep -q "^ $line: yes" <<<"$hardening" || fail "hardening-check: $hardening"
done
compiles=$(grep -c -E '(^|&& )[^ ]*(c\+\+|g\+\+) .* -c [^ ]+\.cpp$' "$work/a/build.log")
[ "$compiles" -gt 0 ] || fail "no compile lines in the build log"
unhardened=$(grep -E '(^|&& )[^ ]*(c\+\+|g\+\+) .* -c [^ ]+\.cpp$' "$work/a/build.log" \
  | awk '!/ -O2 / || !/ -D_FORTIFY_SOURCE=2 / || !/ -fstack-clash-protection /')
[ -z "$unhardened" ] || fail "compiles without -O2, -D_FORTIFY_SOURCE=2 or -fstack-clash-protection: $unhardened"

grep -q '/usr/lib/debug/\.build-id/.*\.debug$' <<<"$(dpkg-deb --contents "$dbgsym")" \
  || fail "the -dbgsym package holds no detached debug symbols"

# Start the unpacked program against the system's libraries. The painting log
# says when the window has reached the screen; the program has no quit
# command, so it is then stopped with SIGTERM.
log=$work/run.log
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.widgets.painting=true' \
  XDG_RUNTIME_DIR=$work/runtime "$work/root/usr/bin/hesap-makinesi" >"$log" 2>&1 &
pid=$!
painted=no
for _ in $(seq 150); do
  if grep -q 'Painting and flushing dirty top level' "$log"; then painted=yes; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ $painted = yes ] || fail "the unpacked program did not show its window: $(grep -v 'qt.widgets.painting' "$log" | head -20)"

# The same sources elsewhere, in another setting; dpkg-buildpackage takes
# SOURCE_DATE_EPOCH from debian/changelog both times.
(umask 002 && build "$work/elsewhere/deeper" DEB_BUILD_OPTIONS="nocheck parallel=$jobs" TZ=Asia/Tokyo LC_ALL=C.UTF-8)
for f in "$deb" "$dbgsym"; do
  cmp -s "$f" "$work/elsewhere/deeper/$(basename "$f")" \
    || fail "$(basename "$f") differs between two builds of the same sources"
done

echo "package OK: $(basename "$deb") and its -dbgsym, reproducible; Depends: $depends; Recommends: $(field Recommends)"
grep -E '^[IP]: ' "$work/lintian.log" || true
