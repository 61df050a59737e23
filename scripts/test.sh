#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Velantro and runs every test: the full suite with AddressSanitizer and
# UndefinedBehaviorSanitizer, the audio layer under ThreadSanitizer, and the fuzzers.
source "$(dirname "$0")/setup.sh"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$VELANTRO_ROOT/tests/lsan.supp:print_suppressions=0}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
# No sound card is assumed: tests choose SDL's dummy or disk driver themselves.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

configure() { # build dir, extra cmake arguments...
  local dir=$1; shift
  cmake -S "$VELANTRO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELANTRO_WERROR=ON "$@" >/dev/null
}

# A display of its own for the GUI tests, whether or not one is set.
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")

main="$VELANTRO_ROOT/build/test"
configure "$main" -DVELANTRO_SANITIZE=ON
cmake --build "$main" -j "$VELANTRO_JOBS"
"${xvfb[@]}" ctest --test-dir "$main" --output-on-failure -j "$VELANTRO_JOBS" -LE "tsan|fuzz"

tsan="$VELANTRO_ROOT/build/tsan"
configure "$tsan" -DVELANTRO_TSAN=ON -DVELANTRO_BENCH=OFF
cmake --build "$tsan" --target tsan_tests -j "$VELANTRO_JOBS"
ctest --test-dir "$tsan" --output-on-failure -L tsan

fuzz="$VELANTRO_ROOT/build/fuzz"
configure "$fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELANTRO_FUZZ=ON -DVELANTRO_BENCH=OFF
cmake --build "$fuzz" --target fuzzers -j "$VELANTRO_JOBS"
ctest --test-dir "$fuzz" --output-on-failure -L fuzz
