#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs every test: first
# the test build (build-test/: warnings as errors, benchmarks compiled), then the core, the
# windows and their tests again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (build-sanitize/), then a short fuzz run of every reader of outside input
# (build-fuzz/). tools/run.sh keeps build/ for itself, so neither script rebuilds the other's.
#
# ZVZ_FUZZ_SECONDS: seconds per fuzz target (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=${ZVZ_FUZZ_SECONDS:-8}
# libFuzzer reads 0 as "for ever", which a test run must never do.
if ! [[ $fuzz_seconds =~ ^[0-9]+$ ]] || [ "$fuzz_seconds" -eq 0 ]; then
  echo "ZVZ_FUZZ_SECONDS must be a whole number of seconds above 0, not \"$fuzz_seconds\"" >&2
  exit 2
fi

tools/deps.sh
jobs=$(nproc)
step() { echo "== $* ($(date +%T))"; }

step "Formatting (clang-format --dry-run --Werror)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# A compiler cache, when there is one, lets a fresh clone reuse earlier builds' objects.
cache=()
if command -v ccache >/dev/null; then
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi

step "Test build (build-test)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVZ_WERROR=ON -DZVZ_BENCH=ON "${cache[@]}" >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

step "Sanitizer build (build-sanitize)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVZ_WERROR=ON \
  -DZVZ_SANITIZE=address,undefined "${cache[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
# The 50 MB limit tests (label slow) ran in the test build above; here they would take minutes.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE slow

# A short, bounded fuzz run of every reader of outside input on its corpus: clang's libFuzzer
# with AddressSanitizer and UndefinedBehaviorSanitizer over a core built the same way. A crash,
# hang, leak or undefined behaviour fails the script; the input is left in the run's folder.
step "Fuzz build (build-fuzz), ${fuzz_seconds} s per target"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZVZ_GUI=OFF \
  -DZVZ_TESTS=OFF -DZVZ_FUZZ=ON "${cache[@]}" >/dev/null
cmake --build build-fuzz -j"$jobs"
fuzz_run=$(mktemp -d)
fuzz_one() {
  local corpus=$1 target dict=()
  target=$(basename "$corpus")
  case $target in
  int_text | language_file | csv) ;;
  objdict) dict=(-dict=fuzz/eds.dict) ;;
  *) dict=(-dict=fuzz/xml.dict) ;;
  esac
  mkdir -p "$fuzz_run/$target"
  # New inputs go to the run's own folder, so the corpus in the tree stays as it is.
  if ! build-fuzz/fuzz_"$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "${dict[@]}" -artifact_prefix="$fuzz_run/$target/" \
    "$fuzz_run/$target" "$corpus" >"$fuzz_run/$target.log" 2>&1; then
    tail -n 60 "$fuzz_run/$target.log"
    echo "fuzz_$target failed; input in $fuzz_run/$target/"
    return 1
  fi
  echo "fuzz_$target: $(grep -E 'stat::number_of_executed_units' "$fuzz_run/$target.log" | tail -n 1)"
}
# The targets run side by side, one per core.
pids=()
failed=0
for corpus in fuzz/corpus/*/; do
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
  fuzz_one "$corpus" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
rm -rf "$fuzz_run"
step "All tests passed"
