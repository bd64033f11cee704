#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, when any is missing;
# packages named as arguments are needed too (scripts/fuzz.sh names clang's).
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libgtest-dev libbenchmark-dev time fonts-dejavu-core fonts-wine xvfb xauth
    # Qt's own dialogs in the editor's languages.
    qt6-translations-l10n
    # What the installation tests run: the desktop's validators and file type
    # tools, the manual page's renderer, and what cpack needs for a .deb.
    desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base dpkg-dev file
    # Checks of the manual page and of the Debian package.
    mandoc lintian
    # The PDF tests read the exported pages.
    poppler-utils
    # The configuration's text form (header-only JSON library); its tests check
    # exports with a JSON Schema validator and read a configuration's history with git.
    # Ajv 8, the second validator, comes from the npm registry (the tests put it
    # into the build folder); node and npm run it.
    nlohmann-json3-dev python3-jsonschema git nodejs
    # What a screen reader hears of the routing overview: AT-SPI in a D-Bus session of its own.
    python3-pyatspi at-spi2-core dbus-daemon
    # The hook of this repository runs under the pre-commit framework itself in
    # the tests, and the JSON reports are read with jq.
    pre-commit jq
    # The completion is tested with bash-completion loaded too.
    bash-completion
    "$@")
# Some builds of nodejs bring npm with them; Debian's own is a package of its own.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
