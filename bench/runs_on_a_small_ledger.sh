#!/usr/bin/env bash
# Runs a benchmark once through on a small ledger, as a test: that it still prints its figures, not
# how quick it is. Writes the three files of make-ledger.py (ten accounts of the five kinds, the 24
# months of 2025 and 2026 and two entries a month) and runs the benchmark on them; its PDFs are
# checked by the benchmark itself. Skipped (77) where qpdf or /usr/bin/time is missing.
# Arguments: the benchmark program, a scratch folder.
set -euo pipefail
bench=$1
scratch=$2
for tool in qpdf /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
rm -rf "$scratch"
mkdir -p "$scratch"

{
  echo number,description,debit_credit,type
  for kind in "1 D A Asset" "2 C L Liability" "3 C Q Equity" "4 C R Revenue" "5 D E Expense"; do
    read -r digit side type name <<<"$kind"
    for n in 1 2; do echo "${digit}${n}000000,${name} ${n},${side},${type}"; done
  done
} >"$scratch/accounts.csv"

{
  echo period,begin,end,label
  period=0
  for year in 2025 2026; do
    for month in 01 02 03 04 05 06 07 08 09 10 11 12; do
      period=$((period + 1))
      begin="$year-$month-01"
      echo "$period,$begin,$(date -d "$begin +1 month -1 day" +%F),$(date -d "$begin" +%b%y | tr a-z A-Z)"
    done
  done
} >"$scratch/periods.csv"

{
  echo entry,date,period,account,amount,description
  entry=0
  while IFS=, read -r period begin _; do
    [ "$period" = period ] && continue
    entry=$((entry + 1))
    echo "$entry,$begin,$period,11000000,$((1000 + period)).00,Billing $period"
    echo "$entry,$begin,$period,41000000,-$((1000 + period)).00,Billing $period"
    entry=$((entry + 1))
    echo "$entry,$begin,$period,51000000,$((400 + period)).50,Costs $period"
    echo "$entry,$begin,$period,11000000,-$((400 + period)).50,Costs $period"
  done <"$scratch/periods.csv"
} >"$scratch/entries.csv"

"$bench" "$scratch" | tee "$scratch/figures.txt"
grep -q "^ratio consolidated/one company" "$scratch/figures.txt" || { echo "the benchmark printed no figures"; exit 1; }
