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
# The tests and benchmarks: tmux for the terminal tests, poppler-utils for the tests that read
# the PDF report back, file for the tests that tell what kind of file an output is, man-db for
# the man page test.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev tmux poppler-utils
               file man-db)
# CI beyond the tests: clang for the fuzz targets and the clang build, dpkg-dev for Debian's
# build flags and for building the Debian package, lintian for checking it, Slurm with munge
# and GNU parallel for the sliced sweep on a cluster.
ci_packages=(clang dpkg-dev lintian slurm-wlm munge parallel)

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
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" </dev/null
fi
