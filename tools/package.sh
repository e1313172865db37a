#!/usr/bin/env bash
# Builds the Debian package and the RPM from a configured build folder and checks both: lintian
# and rpmlint without errors (the RPM's missing signature aside), the desktop entry and the
# AppStream metainfo valid, the class's settings file a configuration file in each, the licences
# named, no placeholder address, the manual pages in English and Russian, and the program of each
# package unpacked into a scratch root answering --version.
#   tools/package.sh [build]      the packages land in build/package/
# The packages' maintainer is the builder: set DEBFULLNAME and DEBEMAIL (the school's IT contact,
# say) before a build for publishing; otherwise it is the builder's account on this machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" dpkg-dev file desktop-file-utils appstream lintian \
  rpm rpmlint cpio
build="$(realpath "${1:-$root/build}")"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DINCLINE_TESTS=OFF >/dev/null
cmake -S "$root" -B "$build" >/dev/null  # the maintainer is taken from the environment now
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/package/incline-lab_*_amd64.deb "$build"/package/incline-lab-*.rpm
(cd "$build" && cpack -G DEB >/dev/null && cpack -G RPM >/dev/null 2>&1)
deb="$(ls "$build"/package/incline-lab_*_amd64.deb)"
rpm="$(ls "$build"/package/incline-lab-*.rpm)"
echo "packages: $deb $rpm"
version="$(dpkg-deb -f "$deb" Version)"
class=/etc/xdg/incline-lab/ZAVELIN.DAT
fail() {
  echo "package check: $*" >&2
  exit 1
}
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# --- The Debian package ---------------------------------------------------------------------
suppress=()
if [ -z "${DEBEMAIL:-}${EMAIL:-}" ] && ! grep -q '^INCLINE_MAINTAINER:STRING=.\+' "$build/CMakeCache.txt"; then
  # No maintainer address given: the builder's account stands in, which lintian rightly finds
  # no address to publish with.
  echo "note: no DEBEMAIL set; the maintainer is $(dpkg-deb -f "$deb" Maintainer)"
  suppress=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact)
fi
lintian --fail-on error "${suppress[@]}" "$deb"
deb_root="$scratch/deb"
dpkg -x "$deb" "$deb_root"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles >"$scratch/conffiles"
[ "$(cat "$scratch/conffiles")" = "$class" ] || fail "conffiles: $(cat "$scratch/conffiles")"
cmp -s "$deb_root$class" "$root/packaging/ZAVELIN.DAT" || fail "the class file in the .deb"
copyright="$deb_root/usr/share/doc/incline-lab/copyright"
grep -q '^License: Expat' "$copyright" && grep -q 'MIT' "$copyright" &&
  grep -q '^License: OFL-1.1' "$copyright" || fail "the copyright file names MIT and OFL-1.1"
test -s "$deb_root/usr/share/man/man1/incline-lab.1.gz" || fail "no English manual page"
test -s "$deb_root/usr/share/man/ru/man1/incline-lab.1.gz" || fail "no Russian manual page"
zcat "$deb_root/usr/share/man/ru/man1/incline-lab.1.gz" | grep -q 'НАСТРОЙКИ КЛАССА' ||
  fail "the Russian manual page does not tell of the class file"
if grep -rlI -e 'example\.org' -e 'org\.example' -e proprietary "$deb_root" "$scratch/conffiles"; then
  fail "a placeholder in the files above"
fi
dpkg-deb -I "$deb" | grep -qi -e example -e homepage && fail "a placeholder in the control file"
out="$(desktop-file-validate "$deb_root/usr/share/applications/incline-lab.desktop" 2>&1)"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$deb_root"/usr/share/metainfo/*.metainfo.xml
grep -q '<project_license>MIT AND OFL-1.1</project_license>' \
  "$deb_root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo's licence"
for size in 48 128 256; do
  test -s "$deb_root/usr/share/icons/hicolor/${size}x${size}/apps/incline-lab.png"
done
got="$("$deb_root/usr/bin/incline-lab" --version)"
[ "$got" = "incline-lab $version" ] || fail "the .deb's program says '$got', the package is $version"
echo "installed program (.deb): $got"

# --- The RPM ------------------------------------------------------------------------------
lint="$(rpmlint -c "$root/packaging/rpmlint.toml" "$rpm" 2>&1)" || true
echo "$lint" | grep -E '^incline-lab[^:]*: [EW]:' || true
errors="$(echo "$lint" | grep -E '^incline-lab[^:]*: E:' | grep -v ': E: no-signature$' || true)"
[ -z "$errors" ] || fail "rpmlint: $errors"
[ "$(rpm -qp --qf '%{LICENSE}' "$rpm")" = "MIT AND OFL-1.1" ] || fail "the RPM's licence"
rpm -qp --qf '%{URL}%{DESCRIPTION}' "$rpm" | grep -qi -e example -e http && fail "an address in the RPM"
rpm -qpR "$rpm" | grep -q '^libSDL2-2.0.so.0' || fail "the RPM does not require SDL2"
rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$rpm" | grep -qx "cn $class" ||
  fail "the class file is not %config(noreplace): $(rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$rpm" | grep ZAVELIN)"
# The same files in both (the folders aside).
if ! diff <(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | grep -v '^d' | cut -d' ' -f2- | sort) \
  <(cd "$deb_root" && find . ! -type d | sed 's|^\.||' | sort); then
  fail "the RPM's files (<) and the .deb's (>) differ"
fi
rpm_root="$scratch/rpm"
mkdir -p "$rpm_root"
(cd "$rpm_root" && rpm2cpio "$rpm" | cpio -idm --quiet)
cmp -s "$rpm_root$class" "$root/packaging/ZAVELIN.DAT" || fail "the class file in the RPM"
got="$("$rpm_root/usr/bin/incline-lab" --version)"
[ "$got" = "incline-lab $version" ] || fail "the RPM's program says '$got', the package is $version"
echo "installed program (.rpm): $got"
