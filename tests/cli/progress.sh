#!/bin/sh
# plexa --progress with --convert and --info on a figure of 26 000 records: one line a report on
# standard error, "Reading in.fig: N%" rising from 0% to 100%, then "Writing out.png: N%" the
# same way, the files named as given; standard output and the exit status as without it. Without
# the option no percent line and no question; given twice it is as once.
#   progress.sh PLEXA SCRATCH_DIR
plexa=$1 dir=$2/progress_cli
fail() { echo "$*"; exit 1; }
rm -rf "$dir" && mkdir -p "$dir" || fail "no scratch folder"
cd "$dir" || fail "no scratch folder"
# More records than the 25 000 after which a question was once asked; a smaller one for the rest.
awk 'BEGIN { print "040LIM 0 1 0 1"; for (i = 0; i < 26000; i++) printf "220EXP 1 10 %.6f 0.5\n", i / 26000 }' > in.fig
awk 'BEGIN { print "040LIM 0 1 0 1"; for (i = 0; i < 2000; i++) printf "220EXP 1 10 %.6f 0.5\n", i / 2000 }' > small.fig

# The percents of the lines of one phase, in order, one a line.
percents() { sed -n "s/^$1: \([0-9]*\)%\$/\1/p" err.txt; }
# Rising strictly, from 0 to 100, at most 101 of them.
rising() {
  awk 'NR == 1 && $1 != 0 { bad = 1 } NR > 1 && $1 <= last { bad = 1 } { last = $1; n++ }
       END { exit (bad || last != 100 || n > 101 || n < 2) }'
}

"$plexa" --convert in.fig out.png --progress > out.txt 2> err.txt || fail "exit status $?: $(cat err.txt)"
[ -s out.png ] || fail "no picture written"
percents "Reading in.fig" | rising || fail "the reading's percents: $(percents 'Reading in.fig' | tr '\n' ' ')"
percents "Writing out.png" | rising || fail "the writing's percents: $(percents 'Writing out.png' | tr '\n' ' ')"
# Reading ends before writing begins; nothing else is said.
last_reading=$(grep -n '^Reading in.fig: ' err.txt | tail -n 1 | cut -d: -f1)
first_writing=$(grep -n '^Writing out.png: ' err.txt | head -n 1 | cut -d: -f1)
[ "$last_reading" -lt "$first_writing" ] || fail "the writing began before the reading ended"
grep -v -e '^QStandardPaths:' -e '^Reading in.fig: [0-9]*%$' -e '^Writing out.png: [0-9]*%$' err.txt > err.other
[ -s err.other ] && fail "more on standard error: $(head -n 3 err.other)"
cp err.txt err.once

"$plexa" --convert in.fig out2.png > out.plain 2> err.txt || fail "exit status $? without --progress"
grep -q '%' err.txt && fail "a percent line without --progress: $(grep '%' err.txt | head -n 1)"
grep -q 'Question' err.txt && fail "a question: $(grep 'Question' err.txt | head -n 1)"
cmp -s out.txt out.plain || fail "standard output changed by --progress"

"$plexa" --convert small.fig small.png --progress > /dev/null 2> err.once || fail "exit status $? for small.fig"
"$plexa" --convert small.fig small.png --progress --progress > /dev/null 2> err.txt || fail "exit status $? for twice"
cmp -s err.txt err.once || fail "--progress twice differs from once"

# The dump names its objects by handles that differ from run to run: those are left out.
"$plexa" --info small.fig 2> /dev/null | sed 's/ [0-9A-F]\{8\}$//' > info.plain || fail "--info: exit status $?"
"$plexa" --progress --info small.fig 2> err.txt | sed 's/ [0-9A-F]\{8\}$//' > info.txt
[ -s info.txt ] || fail "--info --progress printed nothing"
cmp -s info.txt info.plain || fail "the info dump changed by --progress"
percents "Reading small.fig" | rising || fail "--info's percents: $(percents 'Reading small.fig' | tr '\n' ' ')"
grep -q '^Writing' err.txt && fail "--info writes nothing"

# A file that cannot be read: the same status and message as without the option.
"$plexa" --convert no_such.fig x.png > /dev/null 2> err.plain
status_plain=$?
"$plexa" --convert no_such.fig x.png --progress > /dev/null 2> err.txt
[ $? -eq "$status_plain" ] || fail "the exit status of a missing file changed"
exit 0
