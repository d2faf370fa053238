#!/usr/bin/env bash
# The web-tile benchmark: tiles of the world's countries cut by
# tools/tuiles/faire-tuiles.sh (zooms 1 to 6, kept in build/tuiles/servi as
# tools/tuiles/essai.sh keeps them), then bench_tuiles refreshes a
# 1920 x 1080 view against python3's http.server on 127.0.0.1 beside curl,
# and cleans the cache at detail "+5".
#   bash tools/bench/bench_tuiles.sh [repetitions]
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$racine/tools/install-deps.sh"
command -v curl >/dev/null || apt-get install -y -qq --no-install-recommends curl
construction="$racine/build/bench"
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON \
      -DVANTREL_TESTS=OFF >/dev/null
cmake --build "$construction" --target bench_tuiles
tuiles="$racine/build/tuiles"
[ -d "$tuiles/servi/tile.openstreetmap.org/6" ] || bash "$racine/tools/tuiles/faire-tuiles.sh" "$tuiles/servi"
"$construction/tools/bench/bench_tuiles" "$tuiles/servi" "${1:-7}"
