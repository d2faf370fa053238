#!/usr/bin/env bash
# Builds Vantrel and starts it. The GIS root (the program's current
# directory) is the first argument, or the demo root under data/demo.
set -euo pipefail
racine_source="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine_source/tools/install-deps.sh"

construction="$racine_source/build/run"
cmake -S "$racine_source" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVANTREL_TESTS=OFF >/dev/null
cmake --build "$construction" --target vantrel

racine_sig="${1:-$racine_source/data/demo}"
cd "$racine_sig"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running Vantrel under Xvfb (virtual screen 1280x1024)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$construction/vantrel"
fi
exec "$construction/vantrel"
