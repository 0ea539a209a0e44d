#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the normal build
# (warnings as errors, benchmarks compiled), then the core and its tests again under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVZ_WERROR=ON -DZVZ_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVZ_WERROR=ON -DZVZ_GUI=OFF \
  -DZVZ_SANITIZE=address,undefined >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# A short, bounded fuzz run of every reader of outside input on its corpus: clang's libFuzzer
# with AddressSanitizer and UndefinedBehaviorSanitizer over a core built the same way. A crash,
# hang, leak or undefined behaviour fails the script; the input is left in the run's folder.
fuzz_seconds=${ZVZ_FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVZ_GUI=OFF \
  -DZVZ_TESTS=OFF -DZVZ_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
fuzz_run=$(mktemp -d)
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  dict=()
  case $target in int_text | language_file) ;; *) dict=(-dict=fuzz/xml.dict) ;; esac
  mkdir -p "$fuzz_run/$target"
  # New inputs go to the run's own folder, so the corpus in the tree stays as it is.
  echo "Fuzzing $target for ${fuzz_seconds} s"
  build-fuzz/fuzz_"$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$fuzz_run/$target/" \
    "$fuzz_run/$target" "$corpus" >"$fuzz_run/$target.log" 2>&1 ||
    { tail -n 60 "$fuzz_run/$target.log"; echo "fuzz_$target failed; input in $fuzz_run/$target/"; exit 1; }
  grep -E '^Done|stat::number_of_executed_units' "$fuzz_run/$target.log" | tail -n 1
done
rm -rf "$fuzz_run"
