#!/usr/bin/env bash
# Usage: deb-cross.sh SOURCE_DIR VERSION ARCH
# Cross-builds the Debian package for ARCH as Debian checks that a package
# cross-builds (dpkg-buildpackage -a ARCH -Pcross,nocheck), in a scratch copy
# of the sources, against ARCH's build dependencies installed beside the
# host's (scripts/setup test installs them for arm64), and checks that the
# package is ARCH's and holds a program for ARCH's processor.
# HM_PACKAGE_JOBS (default: all cores) sets the build's parallelism.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need dpkg-buildpackage dh dpkg-deb readelf

source=$1 version=$2 arch=$3
jobs=${HM_PACKAGE_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

missing=$(cd "$source" && dpkg-checkbuilddeps -a "$arch" -P cross,nocheck 2>&1) \
  || fail "$arch build dependencies missing (sudo apt-get build-dep -a $arch -P cross,nocheck ./): $missing"

copy_sources "$source" "$work/hesap-makinesi"
(cd "$work/hesap-makinesi" \
  && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -a "$arch" -Pcross,nocheck -us -uc -b \
    >"$work/build.log" 2>&1) \
  || fail "dpkg-buildpackage -a $arch failed: $(tail -n 40 "$work/build.log")"

deb=$work/hesap-makinesi_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); the build wrote: $(ls "$work")"
[ "$(dpkg-deb --field "$deb" Architecture)" = "$arch" ] \
  || fail "Architecture is '$(dpkg-deb --field "$deb" Architecture)'"

# The ELF machine the program was built for, e.g. "AArch64" for arm64.
case $arch in
  arm64) machine=AArch64 ;;
  armhf) machine=ARM ;;
  ppc64el) machine='PowerPC64' ;;
  s390x) machine='IBM S/390' ;;
  i386) machine='Intel 80386' ;;
  *) machine= ;;
esac
dpkg-deb --extract "$deb" "$work/root"
header=$(readelf -h "$work/root/usr/bin/hesap-makinesi")
[ -z "$machine" ] || grep -q "Machine: *$machine" <<<"$header" \
  || fail "the program is not built for $arch: $(grep Machine <<<"$header")"

echo "package OK: $(basename "$deb"); Depends: $(dpkg-deb --field "$deb" Depends)"
