#!/usr/bin/env bash
# Usage: tree.sh BUILD_DIR APP_ID VERSION
# Installs the build into a scratch DESTDIR under /usr and checks the tree.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

build=$1 id=$2 version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
check_tree "$root/usr" "$id" "$version"
echo "install tree OK"
