#!/usr/bin/env bash
# Checks that the Debian packages the build needs are installed: the program's, with --tests
# also the tests', and any named after that. As root it installs the missing ones; otherwise
# it prints the apt-get line to run and fails.
#
#     scripts/packages.sh [--tests] [PACKAGE...]
set -eu

packages=(g++ cmake make pkgconf libncurses-dev)
# GoogleTest, the terminal emulator that reads the screen, the terminfo entries of tmux, screen,
# rxvt-unicode, kitty, foot and the other terminals the tests cover, tmux and GNU screen for
# the smoke tests, and the manual page's checker.
if [ "${1:-}" = --tests ]; then
    shift
    packages+=(libgtest-dev libvterm-dev ncurses-term kitty-terminfo foot-terminfo tmux screen mandoc)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
    echo "lectern needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
