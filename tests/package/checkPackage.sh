#!/usr/bin/env bash
# Checks the Debian packages that scripts/buildPackage.sh left in FOLDER as a distribution
# takes them: lintian has nothing to say of the source, the binary or the upload, the
# control fields and the files are those of a release, the program in it is stripped,
# hardened, linked to the shared C++ runtime and passes the smoke test; and a second build,
# by plain dpkg-buildpackage in another folder at another time, gives the same bytes.
#
#     tests/package/checkPackage.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=$(cd "$1" && pwd)

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb=$folder/lectern_${version}_$arch.deb
changes=$folder/lectern_${version}_$arch.changes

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
    # The upload names the source package, the program's package and its debugging symbols.
    tags=$(lintian --info --display-experimental --pedantic "$changes" 2>&1 |
        grep -v '^running with root privileges is not recommended!$' || true)
    if [ -n "$tags" ]; then
        fail "lintian says, down to its pedantic and experimental tags:
$tags"
    else
        echo "lintian: nothing to say, down to its pedantic and experimental tags"
    fi
else
    echo "lintian is not installed: the packages were not checked with it"
fi

[ "$(dpkg-deb -f "$deb" Package)" = lectern ] || fail "the package is not named lectern"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the package's version is not the changelog's $version"
# The libraries as dpkg-shlibdeps found them in the program: the C library, terminfo's and
# the shared C++ runtime.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libtinfo6 libstdc++6; do
    [[ $depends == *"$library ("* ]] || fail "Depends ($depends) lacks $library"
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/unpacked"
program=$work/unpacked/usr/bin/lectern

sections=$(readelf -SW "$program")
for section in .comment .symtab .debug_info; do
    [[ $sections != *" $section "* ]] || fail "the program keeps its $section section"
done
readelf -dW "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "the program is not linked with -z now"
readelf -dW "$program" | grep -q 'NEEDED.*libstdc++' ||
    fail "the program does not load the shared C++ runtime"
readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no read-only relocations"
readelf -hW "$program" | grep -q 'Type:.*DYN' || fail "the program is not position-independent"
symbols=$(readelf --dyn-syms -W "$program")
[[ $symbols == *__stack_chk_fail* ]] || fail "the program has no stack protector"
[[ $symbols == *_chk@* ]] || fail "the program calls no fortified function"

[ "$("$program" --version | head -1)" = "lectern $version" ] || fail "the program does not say its version"
zcat "$work/unpacked/usr/share/doc/lectern/changelog.gz" | cmp -s - CHANGELOG ||
    fail "changelog.gz is not CHANGELOG"
zcat "$work/unpacked/usr/share/man/man1/lectern.1.gz" | cmp -s - doc/lectern.1 ||
    fail "lectern.1.gz is not doc/lectern.1"
cmp -s "$work/unpacked/usr/share/doc/lectern/copyright" debian/copyright ||
    fail "the copyright file is not debian/copyright"
debian/tests/smoke "$program" || fail "the packaged program fails the smoke test"

# The same source package built again as anyone builds it, unpacked as Debian unpacks it
# (into lectern-VERSION, whose name the source package's files then carry) in another
# folder, and built in another time zone and locale with another umask.
mkdir "$work/again"
dpkg-source --extract "$folder/lectern_$version.dsc" "$work/again/lectern-$version"
(
    cd "$work/again/lectern-$version"
    umask 0002
    TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 dpkg-buildpackage --no-sign ${JOBS:+-j$JOBS} >"$work/again.log" 2>&1
) || fail "the second build failed: $(tail -20 "$work/again.log")"
for built in "lectern_$version.dsc" "lectern_$version.tar.xz" "lectern_${version}_$arch.deb" \
    "lectern-dbgsym_${version}_$arch.deb"; do
    cmp "$folder/$built" "$work/again/$built" || fail "$built differs between two builds"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "the packages passed every check"
