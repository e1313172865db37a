#!/usr/bin/env bash
# Builds the Debian package and the RPM and checks both: lintian and rpmlint without errors (the
# RPM's missing signature aside), the desktop entry and the AppStream metainfo valid, the class's
# settings file a configuration file in each, the licences named, no placeholder address, the
# manual pages in English and Russian, and the programs of each package unpacked into a scratch
# root answering --version.
#   tools/package.sh [build]      the packages land in build/package/
#
# The packages are built on the oldest system they serve, Debian 11 (bullseye, glibc 2.31), made
# with debootstrap under build/bullseye/ and kept there between runs: a minimal system (base/),
# and a copy of it with the build tools and libraries (build-root/) where the programs are built.
# No program may then ask for more than GLIBC_2.31 or GLIBCXX_3.4.28. A fresh copy of base/, with
# nothing of the build in it, then installs the .deb with apt-get and its dependencies and plays
# a whole lab road through incline-lab-replay; its screens, measurement table and report must be
# those the replay runner built here gives.
# debootstrap and chroot need root. Run as another user, the script says so, builds the packages
# on this system instead (for this system's C library only) and checks all but the above.
# The packages' maintainer is the builder: set DEBFULLNAME and DEBEMAIL (the school's IT contact,
# say) before a build for publishing; otherwise it is the builder's account on this machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/tools/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" dpkg-dev file desktop-file-utils appstream lintian \
  rpm rpmlint cpio binutils poppler-utils
build="$(realpath "${1:-$root/build}")"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DINCLINE_TESTS=OFF >/dev/null
cmake -S "$root" -B "$build" >/dev/null  # the maintainer is taken from the environment now
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/package"
rm -f "$build"/package/incline-lab_*_amd64.deb "$build"/package/incline-lab-*.rpm
fail() {
  echo "package check: $*" >&2
  exit 1
}
started=$SECONDS

# --- The packages, built on Debian 11 -----------------------------------------------------------
mirror="${INCLINE_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security="${INCLINE_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}"
# What the build needs on bullseye: the libraries' -dev packages, the font, and the tools cpack
# uses (dpkg-shlibdeps, rpmbuild).
bullseye_build_packages=(cmake g++ make pkg-config libsdl2-dev libx11-dev libxext-dev libpng-dev
  zlib1g-dev console-setup-linux libcairo2-dev libpango1.0-dev fonts-dejavu-core dpkg-dev file rpm)
bullseye="$build/bullseye"
# in_root ROOT COMMAND: runs COMMAND (sh) in the system at ROOT, with the maintainer's name and
# address of this build.
in_root() {
  chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive DEBFULLNAME="${DEBFULLNAME:-}" DEBEMAIL="${DEBEMAIL:-}" \
    EMAIL="${EMAIL:-}" MAINTAINER="$maintainer" /bin/sh -c "$2"
}
maintainer="$(grep -oP '^INCLINE_MAINTAINER:STRING=\K.*' "$build/CMakeCache.txt" || true)"
sources() {  # the system's package sources: bullseye with its updates and security fixes
  printf 'deb %s bullseye main\ndeb %s bullseye-updates main\ndeb %s bullseye-security main\n' \
    "$mirror" "$mirror" "$security" >"$1/etc/apt/sources.list"
}
on_bullseye=no
if [ "$(id -u)" = 0 ]; then
  on_bullseye=yes
  need_packages debootstrap
  # A step's stamp holds what made it; a tree whose stamp differs is made again.
  base_stamp="debootstrap --variant=minbase bullseye $mirror"
  if [ "$(cat "$bullseye/base.made" 2>/dev/null)" != "$base_stamp" ]; then
    echo "making a Debian 11 system in $bullseye/base"
    rm -rf "$bullseye/base" "$bullseye/base.made" "$bullseye/build-root" "$bullseye/build-root.made"
    mkdir -p "$bullseye"
    debootstrap --variant=minbase bullseye "$bullseye/base" "$mirror" >"$bullseye/debootstrap.log" 2>&1 ||
      fail "debootstrap failed; see $bullseye/debootstrap.log"
    sources "$bullseye/base"
    echo "$base_stamp" >"$bullseye/base.made"
  fi
  build_stamp="${bullseye_build_packages[*]}"
  if [ "$(cat "$bullseye/build-root.made" 2>/dev/null)" != "$build_stamp" ]; then
    echo "installing the build tools in $bullseye/build-root"
    rm -rf "$bullseye/build-root" "$bullseye/build-root.made"
    cp -a "$bullseye/base" "$bullseye/build-root"
    in_root "$bullseye/build-root" "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
      ${bullseye_build_packages[*]}" >"$bullseye/build-root.log" 2>&1 ||
      fail "the build tools do not install on bullseye; see $bullseye/build-root.log"
    echo "$build_stamp" >"$bullseye/build-root.made"
  fi
  # The sources as they stand in the work tree (tracked and new files, not the ignored ones); the
  # build folder inside stays, so that a second run builds only what changed.
  src="$bullseye/build-root/src"
  rm -rf "$src"
  mkdir -p "$src"
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ ! -e "$f" ] || printf '%s\0' "$f"; done |
      tar --null -T - -cf -) | tar -xf - -C "$src"
  else
    tar -C "$root" --exclude='./build*' --exclude=./web/node_modules -cf - . | tar -xf - -C "$src"
  fi
  echo "building the packages on Debian 11"
  in_root "$bullseye/build-root" "cmake -S /src -B /build -DINCLINE_TESTS=OFF \
      -DINCLINE_MAINTAINER=\"\$MAINTAINER\" >/dev/null && cmake --build /build -j$(nproc) >/build/build.log 2>&1 &&
    cd /build && rm -f package/*.deb package/*.rpm && cpack -G DEB >/dev/null && cpack -G RPM >/dev/null 2>&1" ||
    fail "the build on bullseye failed; see $bullseye/build-root/build/build.log"
  cp "$bullseye"/build-root/build/package/incline-lab_*_amd64.deb \
    "$bullseye"/build-root/build/package/incline-lab-*.rpm "$build/package/"
else
  echo "package: NOT ROOT: the packages are built on this system for its C library" \
    "($(ldd --version | head -1)) and not checked on Debian 11; run as root for packages to hand on"
  (cd "$build" && cpack -G DEB >/dev/null && cpack -G RPM >/dev/null 2>&1)
fi
deb="$(ls "$build"/package/incline-lab_*_amd64.deb)"
rpm="$(ls "$build"/package/incline-lab-*.rpm)"
echo "packages: $deb $rpm"
version="$(dpkg-deb -f "$deb" Version)"
class=/etc/xdg/incline-lab/ZAVELIN.DAT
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
for size in 16 24 32 48 64 128 256; do
  icon="$deb_root/usr/share/icons/hicolor/${size}x${size}/apps/incline-lab.png"
  file "$icon" | grep -q ": PNG image data, $size x $size," || fail "no $size px icon: $(file "$icon")"
done
test -s "$deb_root/usr/share/man/man1/incline-lab-replay.1.gz" || fail "no manual page of the runner"
for page in man1/incline-lab.1.gz ru/man1/incline-lab.1.gz; do
  text="$(zcat "$deb_root/usr/share/man/$page")"
  grep -qF '\-\-lang' <<<"$text" && grep -qF 'Ctrl+P' <<<"$text" ||
    fail "$page does not name --lang and Ctrl+P"
done
zcat "$deb_root/usr/share/man/man1/incline-lab.1.gz" | grep -qi 'english' || fail "the manual page names no English"
zcat "$deb_root/usr/share/man/ru/man1/incline-lab.1.gz" | grep -qi 'английск' ||
  fail "the Russian manual page names no English"
zcat "$deb_root/usr/share/man/ru/man1/incline-lab.1.gz" | grep -q 'отчёт' ||
  fail "the Russian manual page does not tell of the report"
dpkg-deb -f "$deb" Description | grep -q English && dpkg-deb -f "$deb" Description | grep -q report ||
  fail "the description names no English or no report"
grep -q '<lang>en</lang>' "$deb_root"/usr/share/metainfo/*.metainfo.xml &&
  grep -q 'report' "$deb_root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the metainfo's languages or report"
head -1 "$deb_root$class" | iconv -f UTF-8 -t UTF-8 >/dev/null && ! head -1 "$deb_root$class" | grep -q , ||
  fail "the class file's first line is not UTF-8 text without a comma"
got="$("$deb_root/usr/bin/incline-lab" --version)"
[ "$got" = "incline-lab $version" ] || fail "the .deb's program says '$got', the package is $version"
echo "installed program (.deb): $got"
(cd "$scratch" && echo End | "$deb_root/usr/bin/incline-lab-replay" -) | grep -qx 'end of script' ||
  fail "the .deb's replay runner does not run"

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

# --- What the programs ask of the C library ---------------------------------------------------
# The highest GLIBC_ and GLIBCXX_ symbol versions a program takes from the system.
highest() {
  objdump -T "$1" | grep -oE "\b$2_[0-9]+(\.[0-9]+)*\b" | sed "s/^$2_//" | sort -uV | tail -1
}
at_most() { [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -1)" = "$2" ]; }
for program in incline-lab incline-lab-replay; do
  glibc="$(highest "$deb_root/usr/bin/$program" GLIBC)"
  glibcxx="$(highest "$deb_root/usr/bin/$program" GLIBCXX)"
  echo "$program needs GLIBC_$glibc and GLIBCXX_$glibcxx"
  if [ "$on_bullseye" = yes ]; then
    at_most "$glibc" 2.31 || fail "$program needs GLIBC_$glibc, more than Debian 11's 2.31"
    at_most "$glibcxx" 3.4.28 || fail "$program needs GLIBCXX_$glibcxx, more than Debian 11's 3.4.28"
  fi
done
libc_dep="$(dpkg-deb -f "$deb" Depends | grep -oP 'libc6 \(>= \K[0-9.]+')"
rpm_glibc="$(rpm -qpR "$rpm" | grep -oP '^lib[^(]*\.so\.[0-9]+\(GLIBC_\K[0-9.]+' | sort -uV | tail -1)"
echo "the .deb asks for libc6 >= $libc_dep, the RPM for GLIBC_$rpm_glibc"
if [ "$on_bullseye" = yes ]; then
  at_most "$libc_dep" 2.31 || fail "the .deb asks for libc6 >= $libc_dep"
  at_most "$rpm_glibc" 2.31 || fail "the RPM asks for GLIBC_$rpm_glibc"
fi

# --- The .deb installed on a fresh Debian 11 -----------------------------------------------------
if [ "$on_bullseye" = no ]; then
  echo "package: NOT ROOT: the install on Debian 11 is not checked"
  echo "package stage: $((SECONDS - started)) s"
  exit 0
fi
# A lab road with the packaged class file: the measurements, the error table as the class file
# fills it, the results and the report.
road="$scratch/road.keys"
cat >"$road" <<'KEYS'
Down
Down
Enter
type 2.5
Right
type .8
Ins
Down
Left
type 3.5
Right
type .3
End
snap errors
End
snap results
report report
KEYS
expected="$scratch/expected"
mkdir -p "$expected"
(cd "$expected" && "$build/incline-lab-replay" --class-file "$root/packaging/ZAVELIN.DAT" \
  "$road" >"$scratch/expected.out")
check_root="$bullseye/check-root"
rm -rf "$check_root"
cp -a "$bullseye/base" "$check_root"
cp "$deb" "$check_root/tmp/"
# As a school's administrator would: dpkg leaves the package unconfigured for want of its
# libraries, and apt-get -f install brings them and finishes it.
in_root "$check_root" "apt-get update -qq && { dpkg -i /tmp/$(basename "$deb") || true; } &&
  apt-get -f install -y -qq" >"$bullseye/check-install.log" 2>&1 &&
  [ "$(in_root "$check_root" "dpkg-query -W -f='\${Status}' incline-lab")" = 'install ok installed' ] ||
  fail "the .deb does not install on Debian 11; see $bullseye/check-install.log"
echo "on Debian 11: installed with $(in_root "$check_root" "dpkg-query -W -f='\${Package} \${Version}, ' \
  libc6 libstdc++6 libsdl2-2.0-0 libcairo2 libpango-1.0-0 libpng16-16" | sed 's/, $//')"
got="$(in_root "$check_root" "incline-lab --version")"
[ "$got" = "incline-lab $version" ] || fail "on Debian 11 the program says '$got'"
echo "on Debian 11: $got"
mkdir -p "$check_root/tmp/road"
cp "$road" "$check_root/tmp/road.keys"
in_root "$check_root" "cd /tmp/road && incline-lab-replay --class-file $class /tmp/road.keys" \
  >"$scratch/bullseye.out" || fail "incline-lab-replay failed on Debian 11"
cmp -s "$scratch/expected.out" "$scratch/bullseye.out" || fail "the road's output differs on Debian 11"
for file in errors.png errors.txt results.png results.txt final.png report.csv ZAVELIN.DAT; do
  cmp -s "$expected/$file" "$check_root/tmp/road/$file" || fail "$file differs on Debian 11"
done
for pdf in "$expected/report.pdf" "$check_root/tmp/road/report.pdf"; do
  pdfinfo "$pdf" | grep -qx 'Pages: *1' || fail "$pdf is not a one-page PDF"
done
# The same words in the same order; Debian 11's Pango may break a paragraph's lines elsewhere.
words() { pdftotext "$1" - | tr -s ' \n\f' '   '; }
diff <(words "$expected/report.pdf") <(words "$check_root/tmp/road/report.pdf") ||
  fail "the report's text differs on Debian 11"
echo "on Debian 11: the road's screens, table and report are as here"
rm -rf "$check_root"
echo "package stage: $((SECONDS - started)) s"
