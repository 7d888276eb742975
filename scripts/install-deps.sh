#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and benchmarking
# Borvale need; packages already installed are skipped.
set -euo pipefail

# llvm (not only llvm-14) puts llvm-symbolizer on the PATH, which the
# sanitizers need to print readable stack traces. groff-base and man-db
# render and find the manual page; zsh runs the zsh completion's test.
packages=(
  g++ clang libclang-rt-14-dev llvm cmake ninja-build pkg-config python3 iproute2
  libcurl4-openssl-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev libintelrdfpmath-dev
  groff-base man-db zsh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}" >&2
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
