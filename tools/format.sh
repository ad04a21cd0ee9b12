#!/usr/bin/env bash
# Formats the C++ files of src, tests, bench and fuzz in place by the .clang-format at the top
# (Debian's clang-format package). The web pages, the browser tests' packages and the sources
# that the build generates are left alone.
#
#   bash tools/format.sh            every tracked C++ file
#   bash tools/format.sh --check    lists the files it would change, exit status 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- src tests bench fuzz | grep -E '\.(cpp|hpp)$' | grep -v /node_modules/)
case "${1:-}" in
  "") clang-format -i --style=file "${files[@]}" ;;
  --check)
    status=0
    for f in "${files[@]}"; do
      if ! clang-format --style=file "$f" | cmp -s - "$f"; then echo "$f"; status=1; fi
    done
    exit $status ;;
  *) echo "format.sh: unknown option $1 (--check)" >&2; exit 64 ;;
esac
