#!/usr/bin/env bash
# The vectorisation benchmark: the world's borders of world-atlas 2.0.2
# (Natural Earth 1:10m countries, fetched with `npm pack`), buffered and
# rasterised at 8,000 x 4,000 as black strokes on white; then
# bench_vectorisation selects, thins and traces them beside potrace (on the
# same bitmap as PBM) and beside GRASS's r.thin and r.to.vect. Installs what
# only the benchmark needs (potrace, grass-core, npm).
#
#   bash tools/bench/bench_vectorisation.sh [repetitions]
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$racine/tools/install-deps.sh"

manquants=()
for paire in potrace:potrace grass:grass-core npm:npm ogr2ogr:gdal-bin; do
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
cmake --build "$construction" --target bench_vectorisation

T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
(cd "$T" && npm pack --silent world-atlas@2.0.2 >/dev/null && tar xzf world-atlas-2.0.2.tgz)
ogr2ogr -f SQLite -dsco SPATIALITE=YES "$T/pays.sqlite" "$T/package/countries-10m.json" countries -nln pays \
  -a_srs EPSG:4326
# Borders buffered to a stroke of about two pixels' half-width (360° over
# 8,000 pixels), white background.
ogr2ogr -update "$T/pays.sqlite" "$T/pays.sqlite" -dialect SQLite -nln traits \
  -sql "SELECT ST_Buffer(ST_Boundary(geometry), 0.09) AS geometry FROM pays"
gdal_rasterize -q -ot Byte -init 255 -burn 0 -ts 8000 4000 -te -180 -90 180 90 -l traits "$T/pays.sqlite" \
  "$T/gris.tif"
gdal_translate -q -b 1 -b 1 -b 1 -co PHOTOMETRIC=RGB "$T/gris.tif" "$T/scan.tif"
gdal_translate -q -of PNM -ot Byte "$T/gris.tif" "$T/gris.pgm"
# potrace reads black pixels as set: the PGM thresholded to a PBM.
python3 - "$T/gris.pgm" "$T/scan.pbm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pixels = parts[4][-w * h:]
rows = []
for r in range(h):
    row = pixels[r * w:(r + 1) * w]
    bits = bytearray((w + 7) // 8)
    for c, v in enumerate(row):
        if v < 128:
            bits[c >> 3] |= 0x80 >> (c & 7)
    rows.append(bytes(bits))
open(sys.argv[2], "wb").write(b"P4\n%d %d\n" % (w, h) + b"".join(rows))
PY
# GRASS's centre-line chain on the same picture (black strokes as 1).
cat > "$T/scan-grass.sh" <<GRASS
grass --tmp-location EPSG:4326 --exec bash -c '
  r.in.gdal -o input="$T/gris.tif" output=gris --quiet &&
  g.region raster=gris &&
  r.mapcalc "traits = if(gris < 128, 1, null())" --quiet &&
  r.thin input=traits output=minces --quiet &&
  r.to.vect input=minces output=lignes type=line --quiet'
GRASS
rm -f "$T"/*.aux.xml
"$construction/tools/bench/bench_vectorisation" "$T/scan" "${1:-3}"
