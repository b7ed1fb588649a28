#!/usr/bin/env bash
# The hardening lane: every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), then each libFuzzer target over the core
# for a bounded time from its seed corpus.
#   scripts/sanitize-lane.sh            both
#   scripts/sanitize-lane.sh fuzz NAME SECONDS   one fuzzer, longer
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh clang libclang-rt-14-dev

fuzz_seconds=${FUZZ_SECONDS:-30}
targets=(settings_reader placement_rule listing_rule path_functions cut_reply pattern_match export_naming
         natural_order type_group_file)

build_fuzzers() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DSORVANTA_FUZZ=ON -DSORVANTA_CORE_ONLY=ON \
    -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j "$(nproc)"
}

run_fuzzer() { # name seconds
  local work
  work=$(mktemp -d) # the tree's seeds stay as committed
  cp fuzz/corpus/"$1"/* "$work"/
  echo "fuzz_$1: $2 s"
  build-fuzz/fuzz/fuzz_"$1" -max_total_time="$2" -print_final_stats=0 "$work" 2>&1 | tail -n 2
  local rc=${PIPESTATUS[0]}
  rm -rf "$work"
  return "$rc"
}

if [ "${1:-}" = fuzz ]; then
  build_fuzzers
  run_fuzzer "$2" "${3:-600}"
  exit
fi

# Every test, sanitized. Leaks fail a test too; none has needed a suppression.
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j "$(nproc)"
(cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)" -E '^packaging$')

build_fuzzers
for t in "${targets[@]}"; do
  run_fuzzer "$t" "$fuzz_seconds"
done
echo "fuzzers: ${#targets[@]} passed, 0 failed"
