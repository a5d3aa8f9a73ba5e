#!/usr/bin/env bash
# Compiles one-line sources against a floor's include folders: a header of a floor beneath (or the
# floor's own) must be found, a header of a floor above must not.
# Arguments: the compiler, then groups of four: floor name, its include folders (";"-separated),
# a header, "found" or "missing".
set -uo pipefail
compiler=$1; shift
failures=0
while [ $# -ge 4 ]; do
  floor=$1 includes=$2 header=$3 expected=$4; shift 4
  flags=()
  IFS=';' read -ra dirs <<<"$includes"
  for d in "${dirs[@]}"; do [ -n "$d" ] && flags+=("-I$d"); done
  if printf '#include "%s"\n' "$header" | "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - 2>/dev/null; then
    actual=found
  else
    actual=missing
  fi
  if [ "$actual" = "$expected" ]; then
    echo "ok: $floor includes $header: $actual"
  else
    echo "WRONG: $floor includes $header: $actual, expected $expected"; failures=$((failures + 1))
  fi
done
exit $failures
