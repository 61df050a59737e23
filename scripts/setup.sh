# Sourced by run.sh and test.sh: installs the Debian packages the build needs.
set -euo pipefail

VELANTRO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VELANTRO_JOBS=$(nproc 2>/dev/null || echo 2)

VELANTRO_PACKAGES=(
  build-essential cmake pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libsdl2-dev libsamplerate0-dev libx11-dev
  fonts-liberation2 fontconfig
  xvfb xauth xdotool x11-utils
  pulseaudio pulseaudio-utils
)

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

velantro_install_packages "${VELANTRO_PACKAGES[@]}"
