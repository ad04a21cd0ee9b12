#!/usr/bin/env bash
# The batch program loads nothing it does not use: it links neither the web server's
# libraries (cpp-httplib, OpenSSL, brotli) nor the drawing ones (cairo, fontconfig, FreeType)
# nor the dialogue's terminal library (ncurses),
# a batch call that draws nothing maps none of them (LD_DEBUG=files), and a PDF still opens
# cairo when it is made. --serve hands over to the server's program, which links cpp-httplib;
# a program whose server is missing says so.
#
#   bash tests/batch_libraries.sh MULVORAK MULVORAK_SERVE EXAMPLE.ZUB
set -euo pipefail
program=$1 server=$2 example=$3
fail() { echo "batch_libraries: $*" >&2; exit 1; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
heavy='^(.*/)?lib(ssl|crypto|cpp-httplib|brotli[a-z]*|cairo|fontconfig|freetype|X11|xcb|ncursesw|tinfo)\.so'

linked=$(needed "$program")
[ -n "$linked" ] || fail "readelf names no library of $program"
if grep -E "$heavy" <<<"$linked"; then fail "$program links the libraries above"; fi
needed "$server" | grep -E '^libcpp-httplib\.so' >/dev/null || fail "$server does not link cpp-httplib"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$example" "$dir/BEISPIEL.ZUB"
cd "$dir"
mapped() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\).*/\1/p' | sort -u; }
for call in "--version" "--json BEISPIEL.ZUB" "--check BEISPIEL.ZUB" "--print BEISPIEL -o bericht.txt"; do
  # shellcheck disable=SC2086
  libraries=$(mapped "$program" $call)
  grep -E '^libc\.so' <<<"$libraries" >/dev/null || fail "LD_DEBUG shows no library of $call"
  if grep -E "$heavy" <<<"$libraries"; then fail "mulvorak $call maps the libraries above"; fi
done
[ -s bericht.txt ] || fail "--print -o bericht.txt wrote nothing"
mapped "$program" --print BEISPIEL -o bericht.pdf | grep -E '(^|/)libcairo\.so' >/dev/null ||
  fail "--print -o bericht.pdf does not open cairo"
[ "$(head -c 5 bericht.pdf)" = "%PDF-" ] || fail "--print -o bericht.pdf is no PDF"

mkdir alone
cp "$program" alone/mulvorak
status=0
alone/mulvorak --serve --port 0 . 2>serve.err || status=$?
[ "$status" = 1 ] || fail "--serve without the server's program ends with $status, not 1"
grep -F "mulvorak: der Web-Server ist nicht zu starten (" serve.err >/dev/null ||
  fail "--serve without the server's program: $(cat serve.err)"
echo "batch_libraries: the batch calls map neither the server's nor the drawing libraries"
