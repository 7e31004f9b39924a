#!/usr/bin/env bash
# Usage: deb-cross.sh SOURCE_DIR VERSION ARCH
# Cross-builds the Debian package for ARCH as Debian checks that a package
# cross-builds (dpkg-buildpackage -a ARCH -Pcross,nocheck), in a scratch copy
# of the sources, against ARCH's build dependencies installed beside the
# host's (scripts/setup test installs them for arm64), and checks that the
# package is ARCH's and holds a program for ARCH's processor: the one ARCH's
# C library, installed with those dependencies, is built for.
# HM_PACKAGE_JOBS (default: all cores) sets the build's parallelism.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need dpkg-buildpackage dh dpkg-deb readelf

source=$1 version=$2 arch=$3
jobs=${HM_PACKAGE_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_package "$source" "$version" "$arch" "$work" DEB_BUILD_OPTIONS="nocheck parallel=$jobs"

# "Machine: AArch64" for arm64.
machine() {
  readelf -h "$1" | sed -n 's/^ *Machine: *//p'
}
# grep reads the whole list: stopping at the first match (-m1) could end
# dpkg with SIGPIPE while it still writes, which pipefail takes for a failure.
libc=$(dpkg -L "libc6:$arch" | grep '/libc\.so\.6$' | head -n 1) || fail "no libc.so.6 in libc6:$arch"
dpkg-deb --extract "$deb" "$work/root"
[ "$(machine "$work/root/usr/bin/hesap-makinesi")" = "$(machine "$libc")" ] \
  || fail "the program is built for $(machine "$work/root/usr/bin/hesap-makinesi"), $arch's C library for $(machine "$libc")"

echo "package OK: $(basename "$deb") for $(machine "$libc"); Depends: $(dpkg-deb --field "$deb" Depends)"
