#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Velantro and runs it with the chord book it ships.
source "$(dirname "$0")/setup.sh"

build="$VELANTRO_ROOT/build/release"
cmake -S "$VELANTRO_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELANTRO_TESTS=OFF -DVELANTRO_BENCH=OFF >/dev/null
cmake --build "$build" --target velantro -j "$VELANTRO_JOBS"
exec "$build/bin/velantro"
