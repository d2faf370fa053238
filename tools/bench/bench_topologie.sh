#!/usr/bin/env bash
# The topology benchmark: our checks and cleanings on the 1:10m countries
# and on generated lattices, beside GRASS (v.clean, v.build) and GEOS
# (ST_IsValid through ogr2ogr). Installs what only the benchmark needs
# (GRASS, npm), builds an optimised tree, makes the countries document from
# world-atlas 2.0.2 with the project's countries script, and runs
# bench_topologie. Extra arguments are ignored; the VANTREL_BENCH_*
# variables of bench_topologie.cpp pass through.
#
#   bash tools/bench/bench_topologie.sh
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$racine/tools/install-deps.sh"

# The commands, and the Debian packages that bring them when missing.
manquants=()
for paire in grass:grass-core npm:npm ogr2ogr:gdal-bin; do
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
cmake --build "$construction" --target bench_topologie pays_zones

T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
python3 "$racine/tools/pays_zones/generer_pays.py" "$construction/tools/pays_zones/pays_zones" "$T" 10m

echo "Page cache warm (every input is read once before the timed runs)."
"$construction/tools/bench/bench_topologie" "$T/Pays10m"
