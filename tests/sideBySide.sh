#!/usr/bin/env bash
# `make test` in copies of this checkout at the same time, all sharing the machine's /tmp:
# two copies by the user who runs this, and as root a third by a throw-away system user, so
# that a test that writes a fixed name outside a folder of its own, or leaves files behind,
# fails one of them.
#
#     tests/sideBySide.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}

work=$(mktemp -d)
user=
cleanUp() {
    if [ -n "$user" ]; then
        userdel "$user" || true
    fi
    rm -rf "$work"
}
trap cleanUp EXIT
trap "exit 1" INT TERM HUP
chmod 755 "$work"

# The tracked and the new files as they stand, without the build folders and without the
# files deleted but not yet committed.
copy() {
    mkdir "$work/$1"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [ -e "$file" ]; then
                printf '%s\0' "$file"
            fi
        done | tar --null -T - -cf - | tar -xf - -C "$work/$1"
}
copies=(first second)
if [ "$(id -u)" -eq 0 ]; then
    user=lectern-test-$$
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    copies+=(third)
fi
for name in "${copies[@]}"; do
    copy "$name"
done

# Each run gets its share of the processors.
share=$(((jobs + ${#copies[@]} - 1) / ${#copies[@]}))
pids=()
for name in "${copies[@]}"; do
    if [ "$name" = third ]; then
        chown -R "$user:" "$work/$name"
        (cd "$work/$name" && runuser -u "$user" -- make test JOBS=$share) >"$work/$name.log" 2>&1 &
    else
        (cd "$work/$name" && make test JOBS=$share) >"$work/$name.log" 2>&1 &
    fi
    pids+=($!)
done

failures=0
for index in "${!copies[@]}"; do
    name=${copies[$index]}
    if wait "${pids[$index]}"; then
        echo "make test passed in the $name copy"
    else
        echo "FAILED: make test in the $name copy:" >&2
        tail -40 "$work/$name.log" >&2
        failures=$((failures + 1))
    fi
done
if [ -n "$user" ]; then
    echo "the third copy was tested by the system user $user"
fi
exit $((failures > 0))
