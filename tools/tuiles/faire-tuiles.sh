#!/usr/bin/env bash
# Tiles of known content for the web-tile tests and tries: the Natural Earth
# countries (tests/data/pays, from npm world-atlas) reprojected to Web
# Mercator, rasterised (sea blue, land beige) and cut into XYZ tiles of zooms
# 1 to 6 by gdal2tiles, laid out where the test setting sends OpenStreetMap
# requests: DIR/tile.openstreetmap.org/Z/X/Y.png.
#   bash tools/tuiles/faire-tuiles.sh DIR [zooms] [resampling] [copy of the source]
# The last argument, when given, receives the rasterised world (GeoTIFF,
# EPSG:3857, 4096 x 4096) that the tiles are cut from.
# Needs gdal-bin (ogr2ogr, gdal_rasterize) and python3-gdal (gdal2tiles.py).
set -euo pipefail
sortie=${1:?directory}
zooms=${2:-1-6}
methode=${3:-near}
source=${4:-}
racine=$(cd "$(dirname "$0")/../.." && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
ogr2ogr -f "ESRI Shapefile" -makevalid -clipsrc -180 -85.05 180 85.05 -t_srs EPSG:3857 "$travail/pays.shp" \
  "$racine/tests/data/pays/countries-110m.shp"
limite=20037508.342789244
gdal_rasterize -q -ot Byte -ts 4096 4096 -te -$limite -$limite $limite $limite -a_srs EPSG:3857 \
  -init 70 -init 130 -init 190 -burn 235 -burn 220 -burn 180 "$travail/pays.shp" "$travail/monde.tif"
mkdir -p "$sortie"
gdal2tiles.py -q --xyz -z "$zooms" -r "$methode" -w none "$travail/monde.tif" "$sortie/tile.openstreetmap.org"
[ -z "$source" ] || cp "$travail/monde.tif" "$source"
