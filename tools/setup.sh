#!/usr/bin/env bash
# Installs what building and testing Mulvorak needs on a Debian machine, if it is missing.
set -euo pipefail
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev clang tmux)
packages+=(libcairo2-dev libfontconfig-dev libfreetype-dev fontconfig fonts-dejavu-core)  # the PDF report
packages+=(poppler-utils)                               # tests read the PDF back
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
