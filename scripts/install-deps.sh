#!/usr/bin/env bash
# Installs every Debian package needed to build, test and benchmark the
# project. Idempotent: with everything present it exits after one dpkg query.
# FORCE=1 always runs apt-get.
set -euo pipefail

PACKAGES=(
  # compiler, build system, caches, analysis
  g++ cmake ninja-build pkg-config ccache clang-tidy clang-format lcov gcovr
  # Qt 5: Core Gui Widgets Network PrintSupport Concurrent (qtbase5-dev), Svg,
  # translation tools, image-format plug-ins
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev qttools5-dev-tools
  qt5-image-formats-plugins
  # Qt's own texts (standard buttons, file dialogs) in the interface languages:
  # translations/ embeds its qtbase catalogs
  qttranslations5-l10n
  # image, archive and utility libraries
  zlib1g-dev libdeflate-dev libminizip-dev libjpeg62-turbo-dev libwebp-dev libraw-dev
  libboost-dev libfmt-dev libcpuinfo-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine liblcms2-dev
  # headless GUI: X server, screenshots, software OpenGL, fonts
  xvfb xauth x11-utils x11-apps imagemagick libgl1-mesa-dri libglx-mesa0
  libegl-mesa0 mesa-utils fontconfig fonts-dejavu-core
  # styles: the spin boxes' "Roboto Medium" (Apache-2.0); xmllint checks the palettes
  fonts-roboto-unhinted libxml2-utils
  # text layers: metric-compatible substitutes of the common document families
  fonts-liberation2
  # the language list's Japanese name (8 MB; the full CJK set is 90 MB)
  fonts-vlgothic
  # the style-drawn window frame's tests: pointer driving and a window manager
  openbox xdotool
  # peer tools that tests compare against
  libtiff-tools liblcms2-utils pngcheck netpbm
  libjpeg-turbo-progs webp libimage-exiftool-perl librsvg2-bin libraw-bin
  qpdf poppler-utils libvips-tools
  python3 python3-numpy python3-scipy python3-opencv python3-pil
  # ICC profiles the colour engine's tests check it on (tests/cmm/CmmTestUtil.h);
  # krita-data (70.8 MB installed) for its 35 profiles: HDR, ACES, YCbCr, v4 gray
  icc-profiles-free libgs-common colord-data argyll-ref krita-data
  # the PSD reader's layer structure against psd-tools' reading
  python3-psd-tools
  # the PSD writer's files against GIMP's batch export of the composite and layers
  gimp
  # the SVG writer's layers against Inkscape's reading of them (--query-all)
  inkscape
  # frame packs: archive peers, the throwaway certificate authority, limits
  zip unzip openssl util-linux
  # saves killed at their last step (a signal injected at the rename)
  strace
  # printing: the spooler and its PDF printer (the print tests' queue)
  cups cups-client printer-driver-cups-pdf
)

installed=$(dpkg-query -W -f='${Package}:${Status}\n' "${PACKAGES[@]}" 2>&1 || true)
missing=()
for p in "${PACKAGES[@]}"; do
  grep -qxF "$p:install ok installed" <<<"$installed" || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 && "${FORCE:-0}" != 1 ]]; then
  echo "install-deps: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi
echo "install-deps: missing: ${missing[*]:-(none, FORCE=1)}"

SUDO=()
[[ $(id -u) -eq 0 ]] || SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${PACKAGES[@]}"
