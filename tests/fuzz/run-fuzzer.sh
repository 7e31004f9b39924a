#!/bin/sh
# Runs one libFuzzer binary for HM_FUZZ_SECONDS seconds (5 unless set):
# ctest runs each target that briefly, scripts/fuzz for longer.
# Usage: run-fuzzer.sh FUZZER [libFuzzer options and corpus directories...]
fuzzer=$1
shift
exec "$fuzzer" -max_total_time="${HM_FUZZ_SECONDS:-5}" "$@"
