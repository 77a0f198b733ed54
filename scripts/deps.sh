#!/usr/bin/env bash
# Installs the Debian 12 packages the module needs to build, run and test.
set -euo pipefail
PAQUETES=(
  build-essential cmake ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird-dev libfbclient2
  libxlsxwriter-dev libcurl4-openssl-dev libquazip1-qt6-dev qtkeychain-qt6-dev
  poppler-utils python3-pyftpdlib unzip xvfb xauth fonts-dejavu-core
  qt6-translations-l10n breeze-icon-theme libqt6svg6
)
faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Instalando: ${faltan[*]}"
$SUDO apt-get update -qq
# The server package must not start a system service during the install.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
