#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

paquets=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libjpeg62-turbo-dev libtiff-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libproj-dev
  xvfb xauth fonts-dejavu-core fonts-liberation locales python3 python3-pyftpdlib
  proj-bin gdal-bin shapelib libjpeg-turbo-progs libtiff-tools python3-ezdxf
  imagemagick python3-opencv cgi-mapserver libxml2-utils r-cran-classint
)

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    manquants+=("$p")
  fi
done

if ((${#manquants[@]})); then
  echo "Installing: ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

# A French locale, so the tests can check that numbers keep their decimal point.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null 2>&1 || true
  fi
fi

# Python for the demonstration database's generator and for the relation
# writer that makes the tests' database fixtures (tools/demo).
if ! dpkg-query -W -f='${Status}' python3 2>/dev/null | grep -q "install ok installed"; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends python3 >/dev/null
fi
