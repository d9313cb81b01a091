#!/usr/bin/env bash
# Installs the Debian packages the project needs (only when one is missing),
# then configures and builds into build/ (PA_BUILD_DIR): the targets given as arguments, or all.
# Both README commands start here.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${PA_BUILD_DIR:-$root/build}

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libqt6opengl6-dev
  # cups brings the socket backend (/usr/lib/cups/backend/socket) that the label tests' private
  # cupsd uses to hand raw jobs to the virtual label printers, and pdftotext (via cups-filters).
  libcups2-dev cups-daemon cups-client cups
  # clang++ and its libFuzzer runtime build the fuzz targets whose corpora CTest replays.
  clang libclang-rt-14-dev
  # Reports print in Arial's metric twin where Arial is not installed; their tests turn the PDF
  # pages into images with pdftoppm.
  fonts-liberation poppler-utils
  # Modbus TCP for the PLC tag library and the PLC simulator it talks to.
  libmodbus-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# A build folder keeps the arguments it was configured with; other ones (PA_CMAKE_ARGS changed)
# configure it afresh, so no option of an earlier configuration lingers in its cache.
configure_args="-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PA_CMAKE_ARGS:-}"
stamp="$build_dir/.pa-configure-args"
if [ ! -f "$build_dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$configure_args" ]; then
  fresh=()
  [ -f "$build_dir/CMakeCache.txt" ] && fresh=(--fresh)
  # shellcheck disable=SC2086 # the arguments are words to split
  cmake "${fresh[@]}" -S "$root" -B "$build_dir" $configure_args >/dev/null
  printf '%s' "$configure_args" > "$stamp"
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
