#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Velantro and runs it with the chord book it ships.
source "$(dirname "$0")/setup.sh"
velantro_install_packages "${VELANTRO_BUILD_PACKAGES[@]}" "${VELANTRO_RUNTIME_PACKAGES[@]}"

cd "$VELANTRO_ROOT"
cmake --preset release >/dev/null
cmake --build --preset release --target velantro -j "$VELANTRO_JOBS"
exec "$VELANTRO_ROOT/build/release/bin/velantro"
