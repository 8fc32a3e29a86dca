#!/usr/bin/env bash
# Installs the Debian packages Lexiwheel needs to build, run and test. Idempotent.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git sqlite3
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libfontconfig-dev
  libsqlite3-dev libxml2-dev libxslt1-dev libcurl4-openssl-dev
  libsndfile1-dev libasound2-dev libasound2-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth fonts-wqy-microhei espeak-ng imagemagick
  wordnet-base mythes-en-us
  openbox xdotool x11-utils locales wx3.2-i18n clang libclang-rt-14-dev
  libwebkit2gtk-4.0-dev
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive

  local unknown=0
  for p in "${missing[@]}"; do
    apt-cache show "$p" >/dev/null 2>&1 || unknown=1
  done
  [ "$unknown" -eq 1 ] && $sudo apt-get update -q

  echo "Installing: ${missing[*]}"
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The Chinese interface needs its locale, which Debian lists in /etc/locale.gen but leaves out.
make_chinese_locale() {
  locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8' && return 0
  if grep -q '^# *zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $sudo sed -i -e 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  echo "Making the zh_CN.UTF-8 locale"
  $sudo locale-gen
}

install_packages
make_chinese_locale
