#!/usr/bin/env bash
# Usage: deb.sh SOURCE_DIR APP_ID VERSION
# Builds the Debian package from debian/ as a packager does
# (dpkg-buildpackage -us -uc -b), in a scratch copy of the sources, and
# checks it: control fields, its dependencies through apt's resolver, lintian
# (of the source package too), hardening (hardening-check against a probe,
# blhc on the build log), the -dbgsym package, the installed tree, and the
# unpacked program starting on the offscreen platform.
# A second build elsewhere, with another umask, time zone and locale and
# without the tests, must give byte-identical packages.
# HM_PACKAGE_JOBS (default: all cores) sets the builds' parallelism;
# HM_KEEP_PACKAGE_WORK=1 keeps the scratch folder with the logs and packages.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
need dpkg-buildpackage dpkg-source dh lintian hardening-check blhc apt-get dpkg-deb c++ make

source=$1 id=$2 version=$3
arch=$(dpkg --print-architecture)
jobs=${HM_PACKAGE_JOBS:-$(nproc)}
work=$(mktemp -d)
if [ -n "${HM_KEEP_PACKAGE_WORK:-}" ]; then echo "scratch folder: $work"; else trap 'rm -rf "$work"' EXIT; fi

build_package "$source" "$version" "$arch" "$work/a" DEB_BUILD_OPTIONS="parallel=$jobs"
dbgsym=$work/a/hesap-makinesi-dbgsym_${version}_$arch.deb
changes=$work/a/hesap-makinesi_${version}_$arch.changes
for f in "$dbgsym" "$changes"; do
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
# the JPEG library, and this machine, which built and ran the program against
# them, must satisfy all of it: apt, asked to install the package, would
# install nothing else.
depends=$(field Depends)
grep -Eq '(^|, )libqt6widgets6( |,|$)' <<<"$depends" \
  || fail "Depends lacks libqt6widgets6: $depends"
grep -Eq '(^|, )(libturbojpeg0|libjpeg62-turbo)( |,|$)' <<<"$depends" \
  || fail "Depends lacks the JPEG library: $depends"
plan=$(apt-get -s -q --no-install-recommends install "$deb" 2>&1) \
  || fail "apt cannot install the package here: $plan"
others=$(sed -n 's/^Inst \([^ ]*\) .*/\1/p' <<<"$plan" | grep -vx hesap-makinesi) \
  && fail "installing the package would bring in what this machine lacks: $(paste -sd' ' <<<"$others")"

# The source package as well, for what only it carries (Standards-Version,
# debian/copyright against the files). Informational and pedantic tags are
# allowed; errors and warnings are not.
copy_sources "$source" "$work/source/hesap-makinesi"
(cd "$work/source/hesap-makinesi" && dpkg-source -b . >"$work/source.log" 2>&1) \
  || fail "dpkg-source failed: $(cat "$work/source.log")"
lintian --fail-on none "$changes" "$work/source/hesap-makinesi_$version.dsc" >"$work/lintian.log" 2>&1 \
  || fail "lintian failed: $(cat "$work/lintian.log")"
! grep -E '^[EW]: ' "$work/lintian.log" || fail "lintian reports the lines above"

# Everything lives under /usr, and exactly the install tree is there, plus
# what debhelper adds (the changelog, the compressed man page).
dpkg-deb --extract "$deb" "$work/root"
[ "$(ls -A "$work/root")" = usr ] || fail "the package installs outside /usr: $(ls -A "$work/root")"
check_tree "$work/root/usr" "$id" "$version" deb
homepage=$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' "$work/root/usr/share/metainfo/$id.metainfo.xml")
[ "$homepage" = "$(field Homepage)" ] || fail "the metainfo's homepage '$homepage' is not the package's, $(field Homepage)"

# What the release's toolchain can give a program here, whatever debian/rules
# asks for, read off a probe: built with dpkg's hardening=+all flags, plus
# each hardening option of the compiler that dpkg may not add yet, when this
# compiler takes it and hardening-check then finds one feature more. Every
# feature found in the probe must show in the program too. What does not
# apply to this architecture (Branch Protection outside arm64) or what the
# toolchain cannot give (Control flow integrity while glibc's start files
# have no CET marks) answers "no" for the probe too and is not asked for.
# "unknown" for the program means there is nothing in it to judge by (stack
# clash protection only shows around stack allocations of run-time size,
# which it has none of); the compile lines below carry the flags.
hardening_flags() {
  (cd "$work/a/hesap-makinesi" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
}
# hardening-check's answers, "feature<TAB>yes|no|unknown" a line.
hardening_answers() {
  { hardening-check "$1" 2>&1 || true; } | sed -n 's/^ \([^:]*\): \(yes\|no\|unknown\).*/\1\t\2/p'
}
# probe OPTION...: the features hardening-check finds in the probe built with
# the flags and the options, one a line.
probe() {
  # shellcheck disable=SC2086 # the flags are words
  c++ $cppflags $cxxflags "$@" "$(dirname "$0")/hardening-probe.cpp" $ldflags -o "$work/probe" >"$work/probe.log" 2>&1 \
    || fail "the hardening probe does not build: $(cat "$work/probe.log")"
  hardening_answers "$work/probe" | awk -F'\t' '$2 == "yes" { print $1 }'
}
cppflags=$(hardening_flags CPPFLAGS) cxxflags=$(hardening_flags CXXFLAGS) ldflags=$(hardening_flags LDFLAGS)
achievable=$(probe)
[ -n "$achievable" ] || fail "hardening-check finds nothing in the probe: $(hardening-check "$work/probe" 2>&1)"
extras=()
for option in -fstack-clash-protection -fcf-protection -mbranch-protection=standard; do
  c++ -Werror "$option" -x c++ -c /dev/null -o /dev/null 2>/dev/null || continue
  with=$(probe "${extras[@]}" "$option")
  if [ "$(wc -l <<<"$with")" -gt "$(wc -l <<<"$achievable")" ]; then
    extras+=("$option")
    achievable=$with
  fi
done
program=$(hardening_answers "$work/root/usr/bin/hesap-makinesi")
while read -r feature; do
  answer=$(awk -F'\t' -v f="$feature" '$1 == f { print $2 }' <<<"$program")
  [ "$answer" = yes ] || [ "$answer" = unknown ] \
    || fail "hardening-check: the toolchain gives '$feature', the program has not: $(hardening-check "$work/root/usr/bin/hesap-makinesi" 2>&1)"
done <<<"$achievable"

# Every compile and link has dpkg's flags (blhc, which reads the build log),
# and every compile the options found above.
blhc --bindnow "$work/a/build.log" >"$work/blhc.log" 2>&1 \
  || fail "blhc finds compiles or links without dpkg's flags: $(head -n 5 "$work/blhc.log")"
compile_lines=$(grep -E '(^|&& )[^ ]*(c\+\+|g\+\+) .* -c [^ ]+\.cpp$' "$work/a/build.log") \
  || fail "no compile lines in the build log"
for flag in "${extras[@]}"; do
  if unhardened=$(grep -v -F -e " $flag " <<<"$compile_lines"); then
    fail "compiles without $flag: $(head -n 3 <<<"$unhardened")"
  fi
done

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
(umask 002 && build_package "$source" "$version" "$arch" "$work/elsewhere/deeper" \
  DEB_BUILD_OPTIONS="nocheck parallel=$jobs" TZ=Asia/Tokyo LC_ALL=C.UTF-8)
for f in "$deb" "$dbgsym"; do
  cmp -s "$f" "$work/elsewhere/deeper/$(basename "$f")" \
    || fail "$(basename "$f") differs between two builds of the same sources"
done

echo "package OK: $(basename "$deb") and its -dbgsym, reproducible; Depends: $depends; Recommends: $(field Recommends)"
echo "hardening features the toolchain gives here, all in the program: $(paste -sd, <<<"$achievable")"
grep -E '^[IP]: ' "$work/lintian.log" || true
