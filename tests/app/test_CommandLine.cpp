// The program's own options and the parameters handed on to the main window.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// One row of the parse table: the arguments go into parse and the other fields state what must
// come back. An option missing from the row's options list must be absent from the result, so a
// new row has to list each default option it expects.
struct TParseCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // characters GoogleTest accepts there, without blanks or dashes.
  const char* name;
  QStringList arguments;
  QStringList parameters;
  QStringList options;  // present options
  bool ok;
};

class CommandLineParse : public ::testing::TestWithParam<TParseCase> {};

TEST_P(CommandLineParse, SplitsOptionsFromParameters) {
  const TParseCase& c = GetParam();
  const TCommandLine cl = TCommandLine::parse(c.arguments);
  EXPECT_EQ(cl.ok(), c.ok) << cl.error().toStdString();
  EXPECT_EQ(cl.parameters(), c.parameters);
  for (const QString& o : c.options) EXPECT_TRUE(cl.has(o)) << o.toStdString();
  // Checks both directions: for {"--version", "a.ini"} --version must be present and --help
  // absent. ResultsWithoutItsFile depends on this, since --results without its value must not
  // count as present.
  for (const TOptionDef& s : defaultOptions())
    EXPECT_EQ(cl.has(s.name), c.options.contains(s.name)) << s.name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineParse,
    ::testing::Values(
        TParseCase{"Empty", {}, {}, {}, true},
        TParseCase{"ParametersInOrder", {"a.ini", "b.fig", "150%", "NORMAL"}, {"a.ini", "b.fig", "150%", "NORMAL"}, {}, true},
        TParseCase{"VersionBeforeParameters", {"--version", "a.ini"}, {"a.ini"}, {"--version"}, true},
        TParseCase{"HelpAfterParameters", {"a.ini", "--help"}, {"a.ini"}, {"--help"}, true},
        // An option is never a settings file, a figure or a zoom, whatever it contains.
        TParseCase{"UnknownOptionLooksLikeFiles", {"--x.ini", "--y.fig", "--%", "a.ini"}, {"a.ini"}, {}, false},
        TParseCase{"LeadingBlanks", {"  --version", "b.fig"}, {"b.fig"}, {"--version"}, true},
        TParseCase{"SingleDashIsAParameter", {"-v"}, {"-v"}, {}, true},
        TParseCase{"ResultsTakesItsFile", {"--results", "run.res", "a.ini"}, {"a.ini"}, {"--results"}, true},
        TParseCase{"ResultsWithoutItsFile", {"--results"}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, UnknownOptionNamesItself) {
  const TCommandLine cl = TCommandLine::parse({"a.ini", "--frobnicate"});
  EXPECT_FALSE(cl.ok());
  EXPECT_TRUE(cl.error().contains("--frobnicate"));
}

// Options that take values consume them, so the values never become parameters; a missing
// value is an error rather than a silent default.
TEST(CommandLine, OptionValuesAreConsumed) {
  // The second field is how many arguments the option takes: 2 for --convert, 1 for --zoom.
  const std::vector<TOptionDef> defs = {
      {"--convert", 2, "IN OUT", "converts IN to OUT"},
      {"--zoom", 1, "PERCENT", "zoom of the conversion"},
  };
  // --convert takes in.fig and out.fig, --zoom takes 150%, and a.ini is left as the one parameter.
  const TCommandLine cl = TCommandLine::parse({"--convert", "in.fig", "out.fig", "--zoom", "150%", "a.ini"}, defs);
  ASSERT_TRUE(cl.ok()) << cl.error().toStdString();
  EXPECT_EQ(cl.values("--convert"), (QStringList{"in.fig", "out.fig"}));
  EXPECT_EQ(cl.values("--zoom"), QStringList{"150%"});
  EXPECT_EQ(cl.parameters(), QStringList{"a.ini"});

  // One value where two are needed: in.fig must not fall back into the parameters.
  const TCommandLine shortOfValues = TCommandLine::parse({"--convert", "in.fig"}, defs);
  EXPECT_FALSE(shortOfValues.ok());
  EXPECT_TRUE(shortOfValues.parameters().isEmpty());
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
  const QString help = helpText();
  for (const TOptionDef& s : defaultOptions()) EXPECT_TRUE(help.contains(s.name)) << s.name.toStdString();
  // The whole text is compared, line end included, so a change of the program's version has to be
  // made here too.
  EXPECT_EQ(versionText(), QStringLiteral("Plexa 5.3.1\n"));
}

}  // namespace
