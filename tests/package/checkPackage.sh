#!/usr/bin/env bash
# Checks a Debian package of lectern as a distribution would take it: lintian finds no error
# and no warning (what it says below that is shown), the control fields and the files are
# those of a release, and the program in it is stripped, hardened and runs.
#
#     tests/package/checkPackage.sh lectern_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/../.."

deb=$1
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# lintian comes as a package of its own, installed where this runs as root.
if [ "$(id -u)" -eq 0 ]; then
    scripts/packages.sh lintian
fi
if command -v lintian >/dev/null; then
    if tags=$(lintian --info --display-info --pedantic --fail-on error,warning "$deb"); then
        echo "lintian: no error and no warning"
    else
        fail "lintian reports an error or a warning"
    fi
    echo "lintian's tags, down to the pedantic ones: ${tags:-none}"
else
    echo "lintian is not installed: the package was not checked with it"
fi

version=$(dpkg-parsechangelog -l CHANGELOG -S Version)
[ "$(dpkg-deb -f "$deb" Package)" = lectern ] || fail "the package is not named lectern"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the package's version is not the changelog's $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libtinfo6; do
    [[ $depends == *"$library "* ]] || fail "Depends ($depends) lacks $library"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "the description has no body"

expected="./usr/bin/lectern
./usr/share/doc/lectern/changelog.gz
./usr/share/doc/lectern/copyright
./usr/share/man/man1/lectern.1.gz"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$files" = "$expected" ] || fail "the package holds
$files
rather than
$expected"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
program=$unpacked/usr/bin/lectern

sections=$(readelf -SW "$program")
for section in .comment .symtab .debug_info; do
    [[ $sections != *" $section "* ]] || fail "the program keeps its $section section"
done
readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "the program is not linked with -z now"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no read-only relocations"
readelf -hW "$program" | grep -q 'Type:.*DYN' || fail "the program is not position-independent"
symbols=$(readelf --dyn-syms -W "$program")
[[ $symbols == *__stack_chk_fail* ]] || fail "the program has no stack protector"
[[ $symbols == *_chk@* ]] || fail "the program calls no fortified function"

[ "$("$program" --version | head -1)" = "lectern $version" ] || fail "the program does not say its version"
zcat "$unpacked/usr/share/doc/lectern/changelog.gz" | cmp -s - CHANGELOG ||
    fail "changelog.gz is not CHANGELOG"
zcat "$unpacked/usr/share/man/man1/lectern.1.gz" | cmp -s - doc/lectern.1 ||
    fail "lectern.1.gz is not doc/lectern.1"
head -1 "$unpacked/usr/share/doc/lectern/copyright" | grep -q '^Format: ' ||
    fail "the copyright file is not in the machine-readable form"

if [ "$failures" -gt 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "the package passed every check"
