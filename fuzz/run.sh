#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for FUZZ_SECONDS seconds
# (60 by default) from its seed corpus. What the fuzzers find goes into the build folder,
# never into the seed corpus. A crash or a broken invariant stops the run, leaves its input
# in the build folder's artifacts/ and fails the script; replay it with the target's
# Replay program. Without clang there is nothing to run: the script says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}
targets=(keyDecoderFuzzer viewerFuzzer)

if ! command -v clang++ >/dev/null; then
    echo "clang++ is not installed: the fuzzers were not run"
    exit 0
fi

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLECTERN_FUZZ=ON -DLECTERN_WERROR=ON \
    >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target "${targets[@]}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    found="$build/fuzz/found/$target"
    mkdir -p "$found"
    options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
             -artifact_prefix="$build/artifacts/$target-")
    if [ "$target" = keyDecoderFuzzer ]; then
        options+=(-dict=fuzz/keys.dict)
    fi
    echo "Fuzzing $target for $seconds seconds"
    "$build/fuzz/$target" "${options[@]}" "$found" "fuzz/corpus/$target"
done
