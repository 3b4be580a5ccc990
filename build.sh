#!/usr/bin/env bash
# One command for a fresh Debian 12 machine: installs what is missing, builds, then either starts
# Zentora (`./build.sh run [PLAN]`) or runs every test (`./build.sh test`). Quick when nothing changed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${ZENTORA_BUILD_DIR:-$here/build}"
mode="${1:-run}"
[ $# -gt 0 ] && shift

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools qt6-declarative-dev
  qt6-multimedia-dev libqt6svg6
  libxml2-dev libxslt1-dev libpcre2-dev libbenchmark-dev
  desktop-file-utils appstream shared-mime-info librsvg2-bin gzip man-db
  xvfb xauth python3 clang-format python3-icalendar
  openbox xdotool dbus-x11 at-spi2-core python3-pyatspi qt6-translations-l10n imagemagick
  libical-dev tzdata
  radicale xandikos qtkeychain-qt6-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$jobs"

case "$mode" in
  run)
    if [ -x "$build/bin/zentora" ]; then
      exec "$build/bin/zentora" "$@"
    else
      echo "The desktop program is not built yet; showing the command-line companion instead."
      exec "$build/bin/zentora-cli" --help
    fi
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
    ;;
  *)
    echo "usage: ./build.sh [run [PLAN] | test [ctest options]]" >&2
    exit 2
    ;;
esac
