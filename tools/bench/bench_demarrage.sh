#!/usr/bin/env bash
# The start-up benchmark: the program on a copy of the demo root beside a
# bare Qt main window, both started under an Xvfb of their own (display :58
# unless given), interleaved, timed to their first window mapped and painted.
#   bash tools/bench/bench_demarrage.sh [repetitions] [display]
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$racine/tools/install-deps.sh"
# The benchmark watches the screen through the X DAMAGE extension.
dpkg-query -W -f='${Status}' libxdamage-dev 2>/dev/null | grep -q "install ok installed" ||
  apt-get install -y -qq --no-install-recommends libxdamage-dev >/dev/null
construction="$racine/build/bench"
cmake -S "$racine" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON \
      -DVANTREL_TESTS=OFF >/dev/null
cmake --build "$construction" --target vantrel bench_demarrage fenetre_qt_nue
affichage="${2:-:58}"
travail="$(mktemp -d)"
cp -r "$racine/data/demo" "$travail/demo"
Xvfb "$affichage" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$travail"' EXIT
sleep 1
DISPLAY="$affichage" "$construction/tools/bench/bench_demarrage" "$travail/demo" "$construction/vantrel" \
  "$construction/tools/bench/fenetre_qt_nue" "${1:-21}"
