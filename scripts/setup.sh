# SPDX-License-Identifier: MIT
# Sourced by run.sh and test.sh: the Debian packages each of them needs, and their
# installation when some are missing.
set -euo pipefail

VELANTRO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Parallel jobs of builds and tests; VELANTRO_JOBS set in the environment wins.
VELANTRO_JOBS=${VELANTRO_JOBS:-$(nproc 2>/dev/null || echo 2)}

# To build the programs, their icons included.
VELANTRO_BUILD_PACKAGES=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libsdl2-dev libsamplerate0-dev libx11-dev
  libcli11-dev libsndfile1-dev nlohmann-json3-dev libcairo2-dev libpango1.0-dev
  librsvg2-bin
)
# To run them: the diagram's font.
VELANTRO_RUNTIME_PACKAGES=(
  fonts-liberation2 fontconfig
)
# To test them: the frameworks, the sanitizer and fuzzer builds, the test display, the
# accessibility bus a screen reader reads, the peers the tests compare against, and the
# tools that build and check the package.
VELANTRO_TEST_PACKAGES=(
  git
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils libxtst-dev
  dbus-daemon at-spi2-core python3-pyatspi python3-gi gir1.2-gtk-3.0
  chordii pulseaudio pulseaudio-utils poppler-utils
  dpkg-dev file lintian desktop-file-utils appstream
)
# npm, for the JavaScript peers: Debian's, unless a Node.js that brings its own is there.
command -v npm >/dev/null 2>&1 || VELANTRO_TEST_PACKAGES+=(npm)

velantro_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
