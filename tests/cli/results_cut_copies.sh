#!/bin/sh
# plexa --results on copies of a result file cut at many lengths: each copy is listed (exit 0) or
# refused (exit 1, with the warning and the reason on standard error), never a crash; a copy cut
# before the last block of its last line is always refused.
#   results_cut_copies.sh PLEXA FILE.res LAST_BLOCK_COLUMN SCRATCH_DIR
plexa=$1 file=$2 column=$3 dir=$4
size=$(wc -c < "$file")
# The byte count before the last block: the last line's first byte, then column - 1 more.
last_line=$(tail -n 1 "$file" | wc -c)
last_block=$((size - last_line + column - 1))
copy="$dir/cut_copy.res"
n=0
while [ "$n" -le "$size" ]; do
  head -c "$n" "$file" > "$copy"
  err=$("$plexa" --results "$copy" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -eq 1 ]; then
    printf '%s\n' "$err" | grep -qx "Warning: Unable to read input file correctly." ||
      { echo "length $n: no warning"; exit 1; }
    printf '%s\n' "$err" | grep -q "^plexa: $copy: ." || { echo "length $n: no reason"; exit 1; }
  elif [ "$status" -ne 0 ]; then
    echo "length $n: exit status $status"; printf '%s\n' "$err"; exit 1
  elif [ "$n" -le "$last_block" ]; then
    echo "length $n: a copy cut before the last block was listed"; exit 1
  fi
  # Every 457th length, then each of the last eight.
  if [ "$n" -ge $((size - 8)) ]; then
    n=$((n + 1))
  else
    n=$((n + 457))
    [ "$n" -gt $((size - 8)) ] && n=$((size - 8))
  fi
done
echo "cut copies checked"
