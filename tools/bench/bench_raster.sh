#!/usr/bin/env bash
# The raster benchmark: a 12,000 x 9,000 "scanned map" of the world's
# borders (Natural Earth 1:50m countries of tests/data/pays, rasterised by
# gdal_rasterize at a third of the size and enlarged, so strokes are three
# pixels thick), as an LZW TIFF and a JPEG; then bench_raster loads both
# beside gdal_translate, selects the strokes and thins them beside OpenCV.
#
#   bash tools/bench/bench_raster.sh [repetitions]
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$racine/tools/install-deps.sh"
construction="$racine/build/bench"
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON \
      -DVANTREL_TESTS=OFF >/dev/null
cmake --build "$construction" --target bench_raster

T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
ogr2ogr -f GeoJSON -nlt MULTILINESTRING "$T/frontieres.geojson" "$racine/tests/data/pays/countries-50m.shp"
gdal_rasterize -q -ot Byte -of GTiff -init 255 -burn 0 -ts 4000 3000 -te -180 -90 180 90 \
  "$T/frontieres.geojson" "$T/petit.tif"
gdal_translate -q -outsize 12000 9000 -r nearest -b 1 -b 1 -b 1 -co COMPRESS=LZW -co PHOTOMETRIC=RGB \
  "$T/petit.tif" "$T/scan.tif"
gdal_translate -q -of JPEG -co QUALITY=90 "$T/scan.tif" "$T/scan.jpg"
rm -f "$T"/*.aux.xml
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$construction/tools/bench/bench_raster" "$T/scan" "$python" "${1:-3}"
