#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; skips what is present.
#   --with-tests    also the independent tools the tests compare against
#   --with-display  only the virtual display
#   --with-bench    also the libraries the benchmarks under bench/ compare against
set -euo pipefail

BUILD_PKGS=(build-essential cmake ninja-build ccache pkg-config python3 zip
  libwxgtk3.2-dev zlib1g-dev libminizip-dev libcurl4-openssl-dev
  libgl-dev libglu1-mesa-dev libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev libcairo2-dev fonts-liberation2 fonts-dejavu-core
  libpng-dev libjpeg62-turbo-dev libtiff-dev libgeotiff-dev libopenjp2-7-dev
  # DGN drawings are read through GDAL's OGR DGN driver
  libgdal-dev
  xvfb xauth libx11-dev
  espeak-ng sox libsox-fmt-mp3
  # the pictograms and waypoint symbols are rendered from vector pictures at build time; the
  # standard actions come from the desktop's icon theme (Adwaita) with Tango as the fallback
  # the program looks in
  librsvg2-bin adwaita-icon-theme tango-icon-theme)
# (the build draws the 3D labels' glyph font with the toolkit, on a virtual display)
# Independent tools the tests compare against, and the display for GUI tests.
TEST_PKGS=(xvfb xauth xdg-user-dirs zip unzip gzip jq socat units
  gpsbabel gpsbabel-doc proj-bin proj-data gdal-bin geographiclib-tools libxml2-utils
  python3-lxml python3-numpy python3-shapely python3-networkx python3-pyshp python3-oauthlib python3-gpxpy openssl libgcrypt20-dev
  mesa-utils libgl1-mesa-dri apitrace
  libpolyclipping-dev python3-cairo imagemagick python3-pil netpbm
  libimage-exiftool-perl exiv2
  libarchive-tools openbox xdotool
  # NMEA sentences: peer parsers and a daemon that reads a receiver
  golang-github-adrianmo-go-nmea-dev python3-nmea2 gpsd gpsd-clients
  # APRS packets: a peer decoder
  direwolf
  # Sunrise and sunset: a peer ephemeris and the ocean agency's equations; least-squares fits
  python3-ephem python3-astral python3-scipy
  # Country outlines of the world (naturalearth_lowres) for the border maps
  python3-geopandas
  # Web pages we write: an HTML checker, and a DOM in which their script runs
  tidy node-jsdom)

DISPLAY_PKGS=(xvfb xauth)
# The fuzz targets: clang with its sanitizer and libFuzzer runtimes.
FUZZ_PKGS=(clang libclang-rt-dev)
# Libraries the benchmarks run beside ours for comparison, in the same binary; only needed
# when benches are built.
BENCH_PKGS=(libcairo2-dev libproj-dev libgeos-dev libsqlite3-dev libxml2-dev libexpat1-dev rapidjson-dev
  libsimdjson-dev libzip-dev assimp-utils curl)
# charts benchmark: gnuplot draws the same series to a PNG beside the charts panel
BENCH_PKGS+=(gnuplot-nox)
# route search and off-route recalculation benchmarks: Boost Graph's Dijkstra in the same
# binary, routino's router beside the route search
BENCH_PKGS+=(libboost-graph-dev routino)
# the road-network peer built from OSM XML, and the peers' peak memory
BENCH_PKGS+=(spatialite-bin time)
# the TeleAtlas import benchmark: mkgmap compiles the same network from OSM XML
BENCH_PKGS+=(mkgmap)
# the script benchmarks: the same loops and expressions in tclsh and lua5.4
BENCH_PKGS+=(tcl lua5.4)

want=("${BUILD_PKGS[@]}")
for opt in "$@"; do
  case "$opt" in
    --with-tests)   want+=("${TEST_PKGS[@]}") ;;
    --with-display) want+=("${DISPLAY_PKGS[@]}") ;;
    --with-fuzz)    want+=("${FUZZ_PKGS[@]}") ;;
    --with-bench)   want+=("${BENCH_PKGS[@]}") ;;
  esac
done

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
