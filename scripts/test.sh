#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Velantro and runs every test: the full suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, the audio layer under ThreadSanitizer, the fuzzers, and
# the Debian package of a release build, unpacked and started as a user would.
source "$(dirname "$0")/setup.sh"
velantro_install_packages "${VELANTRO_BUILD_PACKAGES[@]}" "${VELANTRO_RUNTIME_PACKAGES[@]}" \
  "${VELANTRO_TEST_PACKAGES[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$VELANTRO_ROOT/tests/lsan.supp:print_suppressions=0}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
# No sound card is assumed: tests choose SDL's dummy or disk driver themselves.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Each GUI test starts an X display of its own (tests/support/private_display.sh): no
# test uses one that is set here.
unset DISPLAY WAYLAND_DISPLAY

cd "$VELANTRO_ROOT"
# Each flavour is a preset of CMakePresets.json, in its own folder under build/.
build() { # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$VELANTRO_JOBS"
}

build sanitized
ctest --preset sanitized -j "$VELANTRO_JOBS"

build tsan
ctest --preset tsan

build fuzz
ctest --preset fuzz

# The package preset's build is the package target, compiled with Debian's hardening
# flags as a distribution's build would be; its tests unpack the package and check it
# and the program in it.
(
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  export CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
  build package
)
ctest --preset package -j "$VELANTRO_JOBS"
