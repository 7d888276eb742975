#!/usr/bin/env bash
# Installs the Debian 12 packages Borvale needs; packages already installed
# are skipped.
#
#   scripts/install-deps.sh          # everything scripts/test needs: tests,
#                                    # sanitizers, fuzzers, benchmarks, docs
#   scripts/install-deps.sh tool     # only what building the library and the
#                                    # tool needs (scripts/borvale)
set -euo pipefail

# Building the library and the tool, and downloading rates over TLS.
tool_packages=(g++ cmake ninja-build pkg-config libcurl4-openssl-dev libboost-dev ca-certificates)
# Everything else CI runs. llvm (not only llvm-14) puts llvm-symbolizer on the
# PATH, which the sanitizers need to print readable stack traces. groff-base
# and man-db render and find the manual page; zsh runs the zsh completion's
# test. The Python package builds with pybind11 for Debian's python3; its
# tests run with pytest, against Pint's test suite, and through Dask.
# abigail-tools and xz-utils compare the shared library's ABI with the
# release's (scripts/check-abi).
test_packages=(
  clang libclang-rt-14-dev llvm python3 iproute2
  libgtest-dev libgmock-dev libfmt-dev libbenchmark-dev libintelrdfpmath-dev doxygen
  groff-base man-db zsh abigail-tools xz-utils
  pybind11-dev python3-dev python3-pytest python3-pint python3-dask python3-distributed python3-pandas
)

case "${1:-all}" in
  tool) packages=("${tool_packages[@]}") ;;
  all) packages=("${tool_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [tool]" >&2; exit 2 ;;
esac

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
