#!/bin/sh
# plexa --themes and --write-themes on a settings file whose theme folder holds a theme file:
# the listing, a clean exit, the files written back in place and a second write that changes
# no byte; then a file with a line that cannot be read, told on standard error and left alone.
#   themes.sh PLEXA SCRATCH_DIR
plexa=$1 dir=$2/themes_cli
fail() { echo "$*"; exit 1; }
rm -rf "$dir" && mkdir -p "$dir/figs" || fail "no scratch folder"
cd "$dir" || fail "no scratch folder"
printf '[Directories]\nMyFiles=\n[PLEXA-WIN]\nMyFigDir=figs\n; the suite keeps more\n[Suite]\nx=1\n' > settings.ini
printf '[TEMPLATES-LABEL : Article]\nnumber=2\nLABEL1=title\nLABEL2=axis\nactive=title\n[THEMES]\nactive=Article\n' \
  > figs/Article.FTT
cp settings.ini settings.before

"$plexa" --themes settings.ini > out.txt 2> err.txt || fail "exit status $? for a clean folder: $(cat err.txt)"
# Qt's own note about a missing runtime folder is no problem of the themes.
grep -v '^QStandardPaths:' err.txt > err.ours
[ -s err.ours ] && fail "standard error for a clean folder: $(cat err.ours)"
cat > expected.txt <<END
Theme folder: $dir/figs
Theme "Standard" (built in)
  Labels: "standard label" (default)
  Symbols: "standard symbol" (default)
  Lines: "standard line" (default)
  Frame: "standard frame" (default)
Theme "Article" from $dir/figs/Article.FTT, active
  Labels: "title" (default), "axis"
  Symbols: (none)
  Lines: (none)
  Frame: (none)
END
diff expected.txt out.txt || fail "the listing differs"
cmp -s figs/Article.FTT /dev/null && fail "the theme file was emptied"

"$plexa" --themes settings.ini --write-themes > /dev/null 2> err.txt || fail "--write-themes: exit status $?"
grep -q '^\[TEMPLATES-FRAME : Article\]$' figs/Article.FTT || fail "the other kinds' lists were not written"
cmp -s settings.ini settings.before || fail "the settings file was written"
[ "$(ls figs)" = "Article.FTT" ] || fail "the folder holds $(ls figs)"
cp figs/Article.FTT article.once
"$plexa" --themes settings.ini --write-themes > /dev/null 2>&1 || fail "second --write-themes: exit status $?"
cmp -s figs/Article.FTT article.once || fail "a second write changed the theme file"

printf '[TEMPLATES-LINE : Bad]\njunk\n' > figs/Bad.ftt
cp figs/Bad.ftt bad.before
"$plexa" --themes settings.ini --write-themes > out.txt 2> err.txt
status=$?
[ "$status" -eq 1 ] || fail "a file with a bad line: exit status $status"
grep -qx "plexa: $dir/figs/Bad.ftt: line 2 not read: junk" err.txt || fail "no line told: $(cat err.txt)"
grep -q '^Theme "Bad" from .*Bad.ftt, never written$' out.txt || fail "the listing does not say: $(cat out.txt)"
cmp -s figs/Bad.ftt bad.before || fail "the file with a bad line was written"
exit 0
