#!/usr/bin/env bash
# Tries the web tiles as a user would, without leaving the machine: makes the
# tiles of tools/tuiles/faire-tuiles.sh (once), serves them with python3's
# http.server on 127.0.0.1 at a free port (its log in build/tuiles/journal.txt),
# and starts the program on the demo GIS root with the test setting pointing
# at that server. Both are ended by their process ids when the program ends.
#   bash tools/tuiles/essai.sh [program]   (default build/run/vantrel)
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
programme=${1:-$racine/build/run/vantrel}
tuiles=$racine/build/tuiles
[ -d "$tuiles/servi/tile.openstreetmap.org/6" ] || bash "$racine/tools/tuiles/faire-tuiles.sh" "$tuiles/servi"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$tuiles/servi" 2>>"$tuiles/journal.txt" >/dev/null &
serveur=$!
trap 'kill "$serveur" 2>/dev/null || true' EXIT
echo "tiles served at http://127.0.0.1:$port (log: $tuiles/journal.txt)"
cd "$racine/data/demo"
VANTREL_TEST_SERVEUR_WEB="http://127.0.0.1:$port" "$programme"
