#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for FUZZ_SECONDS seconds
# (60 by default) from its seed corpus, in FUZZ_WORKERS processes at once (1 by default): a
# run takes FUZZ_SECONDS x FUZZ_WORKERS of processor time for each target. What the fuzzers
# find goes into the build folder, never into the seed corpus. A crash or a broken invariant
# stops the run, leaves its input in the build folder's artifacts/ and fails the script;
# replay it with the target's Replay program. Without clang there is nothing to run: the
# script says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
workers=${FUZZ_WORKERS:-1}
build=${FUZZ_BUILD:-build-fuzz}
targets=(keyDecoderFuzzer viewerFuzzer frameFuzzer)

if ! command -v clang++ >/dev/null; then
    echo "clang++ is not installed: the fuzzers were not run"
    exit 0
fi

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLECTERN_FUZZ=ON -DLECTERN_WERROR=ON \
    >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]}"

root=$(pwd)
build=$(cd "$build" && pwd)
mkdir -p "$build/artifacts" "$build/logs"
for target in "${targets[@]}"; do
    found="$build/fuzz/found/$target"
    mkdir -p "$found"
    options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
             -artifact_prefix="$build/artifacts/$target-")
    if [ "$target" = keyDecoderFuzzer ]; then
        options+=(-dict="$root/fuzz/keys.dict")
    fi
    # A frame case spends its first bytes on the terminal as found; the steps come after.
    if [ "$target" = frameFuzzer ]; then
        options+=(-max_len=3000)
    fi
    # Each worker writes its log into the folder that it runs in.
    if [ "$workers" -gt 1 ]; then
        options+=(-jobs="$workers" -workers="$workers")
    fi
    echo "Fuzzing $target for $seconds seconds"
    (cd "$build/logs" && "$build/fuzz/$target" "${options[@]}" "$found" "$root/fuzz/corpus/$target")
done
