#!/usr/bin/env bash
# Usage: validate.sh desktop|metainfo FILE
# The validators exit 0 on warnings and hints; any finding fails the test.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

kind=$1 file=$2
case $kind in
  desktop)
    need desktop-file-validate
    out=$(desktop-file-validate "$file" 2>&1) || fail "$out"
    [ -z "$out" ] || fail "$out"
    ;;
  metainfo)
    need appstreamcli
    out=$(appstreamcli validate --no-net "$file" 2>&1) || fail "$out"
    # <developer> came with AppStream 1.0; Debian 12's validator (0.16) does
    # not know it yet and says so, which is the one finding allowed. Later
    # validators call the older <developer_name> deprecated, and 0.16 does
    # not need it, so the metainfo has only <developer>.
    ! grep -E '^[EWI]:' <<<"$out" | grep -v -E '^I: [^ ]+ unknown-tag developer$' \
      || fail "appstreamcli has findings"
    ;;
  *) fail "unknown kind $kind" ;;
esac
