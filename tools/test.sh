#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite (unit, dialog and interoperability tests).
set -euo pipefail
racine_source="$(cd "$(dirname "$0")/.." && pwd)"
bash "$racine_source/tools/install-deps.sh"

construction="$racine_source/build/test"
cmake -S "$racine_source" -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DVANTREL_SANITIZE=ON -DVANTREL_TESTS=ON >/dev/null
cmake --build "$construction"

export QT_QPA_PLATFORM=offscreen
cd "$construction"
ctest --output-on-failure -j "$(nproc)"
