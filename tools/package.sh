#!/usr/bin/env bash
# Builds the Debian package (Release with Debian's build flags, without tests, in
# build-package/) with cpack and checks it: lintian finds nothing to fix, every shared library
# the program needs belongs to a package named in Depends, the package holds what Debian
# expects where Debian expects it, the packaged program says its version and both man pages
# read. The package is reproducible: its file times are those of the last commit
# (SOURCE_DATE_EPOCH, unless set), so that a second build of the same commit gives the same
# bytes.
#
#   bash tools/package.sh                   build and check build-package/mulvorak_*.deb
#   bash tools/package.sh --install-check   also dpkg -i it, run mulvorak --version, man
#                                           mulvorak and man -L de mulvorak, mulvorak
#                                           --selftest (on the installed cases), and dpkg -r
#                                           it again (CI, as root)
#   MULVORAK_JOBS=N bash tools/package.sh   build with N jobs (default: one per core)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-package
jobs=${MULVORAK_JOBS:-$(nproc)}
fail() { echo "package.sh: $*" >&2; exit 1; }
bash "$here/tools/setup.sh" --ci
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  # The last commit, or outside a clone the date of the package's changelog entry.
  SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct 2>/dev/null ||
                      dpkg-parsechangelog -l "$here/packaging/changelog" -S Timestamp)
fi
export SOURCE_DATE_EPOCH
# Debian's build flags with every hardening feature (bindnow and PIE too).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DMULVORAK_BENCH=OFF -DMULVORAK_WERROR=ON -DMULVORAK_BUILD_TREE_CASES=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
rm -f "$build"/mulvorak_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/mulvorak_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The package's version is the program's with the revision of packaging/changelog.
changelog_version=$(dpkg-parsechangelog -l "$here/packaging/changelog" -S Version)
[ "$(dpkg-deb -f "$deb" Version)" = "$changelog_version" ] ||
  fail "package version $(dpkg-deb -f "$deb" Version) is not that of packaging/changelog ($changelog_version)"
[ "${changelog_version%-*}" = "$version" ] ||
  fail "packaging/changelog names $changelog_version for version $version"
# Nothing that lintian finds to fix: no error, no warning.
lintian --fail-on error,warning "$deb" || fail "lintian"

depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ :(].*//')
grep -qxF fonts-dejavu-core <<<"$depends_names" || fail "fonts-dejavu-core is missing in Depends"
# cairo and fontconfig are opened when the program draws, ncurses for the dialogue, Nettle
# for a report's digest, not linked: named in Depends.
for drawing in libcairo2 libfontconfig1 libncursesw6 libnettle8; do
  grep -qxF "$drawing" <<<"$depends_names" || fail "$drawing is missing in Depends"
done
for f in usr/bin/mulvorak usr/libexec/mulvorak-serve usr/share/man/man1/mulvorak.1.gz usr/share/man/de/man1/mulvorak.1.gz \
         usr/share/doc/mulvorak/copyright usr/share/doc/mulvorak/changelog.Debian.gz \
         usr/share/doc/mulvorak/README.md usr/share/mulvorak/examples/BEISPIEL.ZUB \
         usr/share/mulvorak/verification/VB01.case usr/share/mulvorak/verification/VB01.ZUB; do
  [ -f "$root/$f" ] || fail "$f is not in the package"
done
for doc in "$here"/docs/*.md; do
  [ -f "$root/usr/share/doc/mulvorak/$(basename "$doc")" ] || fail "docs/$(basename "$doc") is not in the package"
done
# Every file of the package dates from SOURCE_DATE_EPOCH, not from the build.
newer=$(find "$root" -mindepth 1 -newermt "@$SOURCE_DATE_EPOCH" -print | head -n 1)
[ -z "$newer" ] || fail "${newer#"$root"} is newer than SOURCE_DATE_EPOCH"
# Each library the programs link directly must come from a package the .deb depends on (the
# libraries those load are their packages' business).
for program in usr/bin/mulvorak usr/libexec/mulvorak-serve; do
  needed=$(readelf -d "$root/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  [ -n "$needed" ] || fail "readelf names no library of $program"
  while read -r lib; do
    owner=$(dpkg -S "$lib" 2>/dev/null || dpkg -S "$(realpath "$lib")" 2>/dev/null) ||
      fail "no package owns $lib"
    owner=${owner%%:*}
    grep -qxF "$owner" <<<"$depends_names" || fail "$lib ($owner) of $program is missing in Depends"
  done < <(ldd "$root/$program" | awk -v needed="$needed" \
             'BEGIN { split(needed, n, "\n"); for (i in n) want[n[i]] = 1 }
              $2 == "=>" && ($1 in want) && $3 ~ /^\// { print $3 }')
done
expected="mulvorak (Mulvorak) $version"
[ "$("$root/usr/bin/mulvorak" --version | sed -n 1p)" = "$expected" ] ||
  fail "--version does not start with \"$expected\""
"$root/usr/bin/mulvorak" --version | grep -x "Lizenz Apache-2.0: .*" >/dev/null ||
  fail "--version names no licence"
man -l "$root/usr/share/man/man1/mulvorak.1.gz" 2>/dev/null | grep "EXIT STATUS" >/dev/null ||
  fail "the man page does not read"
man -l "$root/usr/share/man/de/man1/mulvorak.1.gz" 2>/dev/null | grep "EXIT-STATUS" >/dev/null ||
  fail "the German man page does not read"

if [ "${1:-}" = "--install-check" ]; then
  # A slim Debian image may keep man pages out of every package (dpkg path-exclude); this
  # one is let through so that man mulvorak can be tried.
  dpkg --path-include='/usr/share/man/man1/mulvorak.1.gz' \
       --path-include='/usr/share/man/de/man1/mulvorak.1.gz' \
       --path-include='/usr/share/doc/mulvorak/*' -i "$deb" >/dev/null
  [ "$(mulvorak --version | sed -n 1p)" = "$expected" ] || fail "installed mulvorak --version"
  MANPAGER=cat man mulvorak 2>/dev/null | grep "mulvorak --print" >/dev/null || fail "man mulvorak"
  MANPAGER=cat man -L de mulvorak 2>/dev/null | grep "BESCHREIBUNG" >/dev/null ||
    fail "man -L de mulvorak is not the German page"
  [ -f /usr/share/doc/mulvorak/copyright ] || fail "installed /usr/share/doc/mulvorak/copyright"
  # --serve hands over to the server's program in libexec.
  mulvorak --serve --help | grep -F "Aufruf: mulvorak --serve" >/dev/null ||
    fail "installed mulvorak --serve --help"
  # The installed program computes the shipped example, and its PDF finds the font it names.
  trial=$(mktemp -d)
  cp /usr/share/mulvorak/examples/BEISPIEL.ZUB "$trial"
  (cd "$trial" && mulvorak --print BEISPIEL -o bericht.pdf && pdffonts bericht.pdf) |
    grep DejaVuSansMono >/dev/null || fail "installed mulvorak --print BEISPIEL -o bericht.pdf"
  # The installed program passes its own verification cases, those it finds beside itself.
  (cd "$trial" && mulvorak --selftest -v -o verifikation.pdf) > "$trial/selftest.txt" ||
    fail "installed mulvorak --selftest"
  grep -Ex "[0-9]+ passed, 0 failed" "$trial/selftest.txt" >/dev/null || fail "installed --selftest: closing line"
  grep -F "Fälle aus       : /usr/share/mulvorak/verification" "$trial/selftest.txt" >/dev/null ||
    fail "installed --selftest does not take /usr/share/mulvorak/verification"
  pdffonts "$trial/verifikation.pdf" | grep DejaVuSansMono >/dev/null || fail "installed --selftest -o verifikation.pdf"
  rm -rf "$trial"
  dpkg -r mulvorak >/dev/null
fi
echo "package.sh: $(basename "$deb") checked"
