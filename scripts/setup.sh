#!/usr/bin/env bash
# Installs what the build needs on Debian 12 (as root, when something is
# missing), then configures and builds with the given preset (default: default).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

# qt6-translations-l10n: Qt's French texts for the text boxes' menus; dpkg-dev
# and file: the Debian packages (dpkg-shlibdeps, dpkg-buildflags).
packages=(cmake ninja-build g++ qt6-base-dev libsqlite3-dev libgtest-dev libbenchmark-dev
          fonts-liberation2 xvfb xauth locales python3 pkg-config clang-14 libclang-rt-14-dev
          qt6-translations-l10n dpkg-dev file binutils)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qiE '^fr_FR\.utf-?8$'; then
    echo "Generating the fr_FR.UTF-8 locale"
    sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi

cmake --preset "$preset"
cmake --build --preset "$preset"
