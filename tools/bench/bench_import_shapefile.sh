#!/usr/bin/env bash
# The Shapefile import benchmark: builds an optimised tree, makes the 1:10m
# countries Shapefile from world-atlas 2.0.2 with the project's countries
# script (npm, gdal-bin), and runs bench_import_shapefile beside ogr2ogr.
# The VANTREL_BENCH_* variables of bench_import_shapefile.cpp pass through.
#
#   bash tools/bench/bench_import_shapefile.sh
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$racine/tools/install-deps.sh"
manquants=()
for paire in npm:npm ogr2ogr:gdal-bin; do
  command -v "${paire%%:*}" >/dev/null || manquants+=("${paire##*:}")
done
if ((${#manquants[@]})); then
  echo "Installing: ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
fi

construction="$racine/build/bench"
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON \
      -DVANTREL_TESTS=OFF >/dev/null
cmake --build "$construction" --target bench_import_shapefile pays_zones

T="$(mktemp -d)"
trap 'rm -rf "$T" /tmp/bench_import_shapefile' EXIT
python3 "$racine/tools/pays_zones/generer_pays.py" "$construction/tools/pays_zones/pays_zones" "$T" 10m

export QT_QPA_PLATFORM=offscreen
echo "Page cache warm (every input is read once before the timed runs)."
"$construction/tools/bench/bench_import_shapefile" "$T/countries-10m"
