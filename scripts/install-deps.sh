#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the benchmarks and the demo need; clang and
# its compiler runtime (sanitizers, libFuzzer) for the sanitizer run and the fuzz harnesses.
# Safe to run repeatedly: does nothing when everything is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6xml6 qt6-charts-dev qt6-webengine-dev
  libgl-dev
  libsqlcipher-dev sqlcipher
  libmariadb-dev mariadb-server mariadb-client
  unixodbc-dev unixodbc odbc-mariadb tdsodbc odbc-mdbtools
  libcurl4-openssl-dev
  libxlsxwriter-dev libfreexl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcpp-httplib-dev libssl-dev openssl
  lua5.4 python3-pandas python3-openpyxl
  locales tzdata xvfb xauth unzip ccache clang-format
  breeze-icon-theme libqt6svg6 qt6-translations-l10n
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, so tests can prove that numbers and dates ignore the process locale.
if ! locale -a 2>/dev/null | grep -qi '^es_CL\.utf-\?8$'; then
  $SUDO sed -i 's/^# *\(es_CL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_CL.UTF-8 UTF-8' /etc/locale.gen || echo 'es_CL.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
