#!/usr/bin/env bash
# Builds the Debian package (Release, without tests, in build-package/) with cpack and checks
# it: every shared library the program needs belongs to a package named in Depends, the
# packaged program says its version and the man page reads.
#
#   bash tools/package.sh                   build and check build-package/mulvorak_*.deb
#   bash tools/package.sh --install-check   also dpkg -i it, run mulvorak --version and
#                                           man mulvorak, mulvorak --selftest (on the
#                                           installed cases), and dpkg -r it again (CI, as root)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-package
bash "$here/tools/setup.sh" --ci
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DMULVORAK_BENCH=OFF -DMULVORAK_WERROR=ON -DMULVORAK_BUILD_TREE_CASES=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
rm -f "$build"/mulvorak_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/mulvorak_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
fail() { echo "package.sh: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ :(].*//')
grep -qxF fonts-dejavu-core <<<"$depends_names" || fail "fonts-dejavu-core is missing in Depends"
for f in usr/bin/mulvorak usr/share/man/man1/mulvorak.1.gz usr/share/mulvorak/README.md \
         usr/share/mulvorak/BEISPIEL.ZUB usr/share/mulvorak/verification/VB01.case \
         usr/share/mulvorak/verification/VB01.ZUB; do
  [ -f "$root/$f" ] || fail "$f is not in the package"
done
# Each library the program links directly must come from a package the .deb depends on (the
# libraries those load are their packages' business).
needed=$(readelf -d "$root/usr/bin/mulvorak" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || fail "readelf names no library of the program"
while read -r lib; do
  owner=$(dpkg -S "$lib" 2>/dev/null || dpkg -S "$(realpath "$lib")" 2>/dev/null) ||
    fail "no package owns $lib"
  owner=${owner%%:*}
  grep -qxF "$owner" <<<"$depends_names" || fail "$lib ($owner) is missing in Depends"
done < <(ldd "$root/usr/bin/mulvorak" | awk -v needed="$needed" \
           'BEGIN { split(needed, n, "\n"); for (i in n) want[n[i]] = 1 }
            $2 == "=>" && ($1 in want) && $3 ~ /^\// { print $3 }')
expected="Mulvorak $version - Stand: 12.10.2006"
[ "$("$root/usr/bin/mulvorak" --version)" = "$expected" ] || fail "--version is not \"$expected\""
man -l "$root/usr/share/man/man1/mulvorak.1.gz" 2>/dev/null | grep "EXIT STATUS" >/dev/null ||
  fail "the man page does not read"

if [ "${1:-}" = "--install-check" ]; then
  # A slim Debian image may keep man pages out of every package (dpkg path-exclude); this
  # one is let through so that man mulvorak can be tried.
  dpkg --path-include='/usr/share/man/man1/mulvorak.1.gz' -i "$deb" >/dev/null
  [ "$(mulvorak --version)" = "$expected" ] || fail "installed mulvorak --version"
  MANPAGER=cat man mulvorak 2>/dev/null | grep "mulvorak --print" >/dev/null || fail "man mulvorak"
  # The installed program computes the shipped example, and its PDF finds the font it names.
  trial=$(mktemp -d)
  cp /usr/share/mulvorak/BEISPIEL.ZUB "$trial"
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
