#!/usr/bin/env bash
# Usage: deb.sh BUILD_DIR APP_ID VERSION
# Builds the Debian package with CPack into a scratch folder, checks its
# control fields and dependencies, unpacks it into a scratch root, checks the
# tree and starts the unpacked program on the offscreen platform.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need cpack dpkg-deb dpkg-shlibdeps dpkg-query

build=$1 id=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ctest runs after the build, so packaging must not build again (a Makefile
# tree's cpack runs `make preinstall`, i.e. the whole build, first). Naming
# Ninja, which has no preinstall step, makes cpack only run the install.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" \
  -D CPACK_CMAKE_GENERATOR=Ninja >"$work/cpack.log" 2>&1 \
  || fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/out/hesap-makinesi_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb; cpack wrote: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = hesap-makinesi ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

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

# Everything lives under /usr, and exactly the install tree is there.
dpkg-deb --extract "$deb" "$work/root"
[ "$(ls -A "$work/root")" = usr ] || fail "the package installs outside /usr: $(ls -A "$work/root")"
check_tree "$work/root/usr" "$id" "$version"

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
echo "package OK: $(basename "$deb"), Depends: $depends"
