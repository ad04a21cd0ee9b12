#!/usr/bin/env bash
# Installs the Debian packages Mulvorak needs, if they are missing.
#
#   bash tools/setup.sh           building and running the program
#   bash tools/setup.sh --test    also the tests and benchmarks
#   bash tools/setup.sh --ci      also clang (fuzz targets, clang build) and the packaging tools
set -euo pipefail
# Building and running: the terminal, and cairo with fontconfig, FreeType and the DejaVu fonts
# for the PDF report, Nettle for the input file's digest on the report's cover.
run_packages=(g++ cmake make pkg-config libncurses-dev libcairo2-dev libfontconfig-dev
              libfreetype-dev fontconfig fonts-dejavu-core nettle-dev)
# The web front end (mulvorak --serve): the HTTP server and the JSON reader.
run_packages+=(libcpp-httplib-dev nlohmann-json3-dev)
# The tests and benchmarks: tmux for the terminal tests, poppler-utils for the tests that read
# the PDF report back, file for the tests that tell what kind of file an output is, man-db for
# the man page test.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev tmux poppler-utils
               file man-db)
# python3 for the check that every C++ file includes the headers of the standard names it uses.
test_packages+=(python3)
# The browser tests of the web front end: chromium, driven by puppeteer-core from npm (the
# npm package below, unless the nodejs installed brings its own npm).
test_packages+=(chromium nodejs)
# The continuum comparison (mulvorak --fe) and its verification cases: the CalculiX solver.
# The program runs without it; the tests and cases that need it are skipped then.
test_packages+=(calculix-ccx)
# CI beyond the tests: clang for the fuzz targets and the clang build, clang-format for the
# layout of the code, dpkg-dev for Debian's build flags and for building the Debian package,
# lintian for checking it, Slurm with munge and GNU parallel for the sliced sweep on a cluster,
# ccache for the builds of CI that share their flags.
ci_packages=(clang clang-format dpkg-dev lintian slurm-wlm munge parallel ccache)

packages=("${run_packages[@]}")
case "${1:-}" in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  --ci) packages+=("${test_packages[@]}" "${ci_packages[@]}") ;;
  *) echo "setup.sh: unknown option $1 (--test or --ci)" >&2; exit 64 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [[ " ${packages[*]} " == *" nodejs "* ]] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" </dev/null
fi
# puppeteer-core for the browser tests, exactly as the lockfile in tests/web/browser/ says
# (again only when the lockfile changed since the last install).
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--ci" ]; then
  browser_tests=$(cd "$(dirname "$0")/../tests/web/browser" && pwd)
  if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
    cp "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"
  fi
fi
