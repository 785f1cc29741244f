#!/usr/bin/env bash
# Builds the Debian source and binary packages as a distribution builds them: the source
# package made from this tree, unpacked into FOLDER and built there by dpkg-buildpackage,
# which leaves the .dsc, the .deb and the .changes in FOLDER. Every file time in them is the
# date of the changelog's newest entry, so that the same sources give the same packages.
#
#     scripts/buildPackage.sh FOLDER [DPKG-BUILDPACKAGE OPTION]...
#
# FOLDER is made if it is missing, and must be empty.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
shift
mkdir -p "$folder"
if [ -n "$(ls -A "$folder")" ]; then
    echo "$0: $folder is not empty" >&2
    exit 1
fi

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)

# Removed first, as dpkg-buildpackage removes it before it builds: what an earlier run of it
# in the tree left there, which the source package must not hold.
(cd "$tree" && debian/rules clean)
cd "$folder"
dpkg-source --build "$tree"
dpkg-source --extract "lectern_$version.dsc" "lectern-$version"
cd "lectern-$version"
dpkg-buildpackage --no-sign "$@"
