#!/bin/sh
# plexa --results … --output on the example result file: a figure and a table as the fixtures
# hold them (the figure's "From" line names the file where it lies), the same seed writing the
# same figure twice and another seed other colours, the figure opening and drawing without a
# message, and the full table with a line for each valid point.
#   results_writers.sh PLEXA EXAMPLE.res DATA_DIR SCRATCH_DIR
plexa=$1 res=$2 data=$3 dir=$4
fail() { echo "$1"; exit 1; }
# What the program said, without the platform's own notes.
said() { grep -v '^QStandardPaths' "$1"; }

figure() {  # figure OUT SEED
  "$plexa" --results "$res" --output "$1" --x "Temperature (T)" --y "Moles (n[i])" --select CO,CO2,O2 \
    --seed "$2" 2> "$dir/writers.err" || { cat "$dir/writers.err"; fail "the figure was not written"; }
  [ -z "$(said "$dir/writers.err")" ] || { cat "$dir/writers.err"; fail "the figure was written with a message"; }
}
figure "$dir/writers_a.fig" 5
figure "$dir/writers_b.fig" 5
figure "$dir/writers_c.fig" 6
cmp -s "$dir/writers_a.fig" "$dir/writers_b.fig" || fail "one seed wrote two figures"
cmp -s "$dir/writers_a.fig" "$dir/writers_c.fig" && fail "two seeds wrote one figure"
grep -v '^001SY2 ' "$dir/writers_a.fig" | diff "$data/res_output_moles_of_gas.fig" - || fail "the figure differs"
grep -qx "001SY2 From $res$(printf '\r')" "$dir/writers_a.fig" || fail "the figure does not name its result file"
"$plexa" --convert "$dir/writers_a.fig" "$dir/writers_a.png" 2> "$dir/writers.err" || fail "the figure does not open"
[ -z "$(said "$dir/writers.err")" ] || { cat "$dir/writers.err"; fail "the figure opens with a message"; }

"$plexa" --results "$res" --output "$dir/writers.tab" --x 17 --y "mole fractions (x[i])" --y-function "ln(Y)" \
  --select CO,CO2,O2,"Fe(liq)" 2> "$dir/writers.err" || { cat "$dir/writers.err"; fail "the table was not written"; }
diff "$data/res_output_fractions.tab" "$dir/writers.tab" || fail "the table differs"

"$plexa" --results "$res" --output "$dir/writers_full.txt" --full 2> "$dir/writers.err" ||
  { cat "$dir/writers.err"; fail "the full table was not written"; }
[ "$(wc -l < "$dir/writers_full.txt")" -eq 7 ] || fail "the full table has not one line per valid point"
head -c 4 "$dir/writers_full.txt" | grep -qx Page || fail "the full table does not begin with Page"
echo "results writers checked"
