#!/bin/sh
# Builds the reader's fuzz target with clang and runs it for a short while, starting from the
# files the .NET runtime wrote. Usage: run-fuzz.sh BUILD_DIR SECONDS
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
seconds="$2"
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j 4 >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$here"/../interop/*.sav "$here"/../interop/*.data "$corpus"/
# A found fault stops the run with a non-zero status and leaves its input in the build folder.
cd "$build"
exec ./nrbf_reader_fuzz -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -timeout=5 -print_final_stats=1 "$corpus"
