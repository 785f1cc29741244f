#!/usr/bin/env bash
# Runs a command with TMPDIR a new folder of its own under the caller's TMPDIR, and removes
# the folder afterwards. A command that succeeds but leaves files there fails, naming them:
# each test must remove what it made.
#
#     scripts/withTempDir.sh COMMAND [ARGUMENT]...
set -eu
folder=$(mktemp -d "${TMPDIR:-/tmp}/lectern.XXXXXX")
trap 'rm -rf "$folder"' EXIT
status=0
TMPDIR=$folder "$@" || status=$?
if [ "$status" -eq 0 ] && [ -n "$(ls -A "$folder")" ]; then
    echo "FAILED: left in TMPDIR after the run:" >&2
    ls -A "$folder" >&2
    status=1
fi
exit "$status"
