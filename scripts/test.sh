#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQRV_SANITIZE=ON -DQRV_WERROR=ON
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)" 2>&1 | tee build/test/ctest-output.log || status=$?
# Each group's time, the slowest first.
echo "Time of each group:"
grep -E '^ *[0-9]+/[0-9]+ Test +#' build/test/ctest-output.log |
    awk '{ printf "%9.2f s  %-28s %s\n", $(NF-1), $4, ($0 ~ /Passed/ ? "Passed" : ($0 ~ /Not Run|Skipped/ ? "Skipped" : "Failed")) }' |
    sort -rn
# A failing group's own last words, last of all, where a cut log still shows them.
if [ "$status" -ne 0 ]; then
    awk '/^ *[0-9]+\/[0-9]+ Test +#/ { if (block != "") print_tail(); block = ($0 ~ /Passed|Skipped|Not Run/) ? "" : $0; n = 0; next }
         /^ *Start +[0-9]+:/ { if (block != "") print_tail(); block = ""; next }
         block != "" { lines[n++ % 30] = $0 }
         function print_tail(  i, from) {
             print "The end of what " block " printed:"
             from = n > 30 ? n - 30 : 0
             for (i = from; i < n; i++) print "  " lines[i % 30]
             block = ""
         }
         END { if (block != "") print_tail() }' build/test/ctest-output.log
fi
exit "$status"
