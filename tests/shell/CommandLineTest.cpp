/*
 * Table-driven test of ReadCommandLine. Each row gives an argument list along with the action,
 * consent flags and usage error the parser must return, and one parameterized test compares all
 * four fields for each row. Rows that carry an error still name an action and flags, so the parser
 * must fill those fields even when it rejects the line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace pelk {
namespace {

// One row: the arguments that follow the program's own name, then the expected fields of the
// returned CommandLine. An empty usageError means the line is accepted.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  LauncherAction action;
  bool acceptTerms;
  bool yes;
  std::string usageError;
};

// Makes gtest print only the row's name when a case fails, instead of the raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

using A = LauncherAction;

// Order within a line matters. TwoActions shows that the later action is kept while the error is
// set, and AnActionTwiceIsOne shows that a repeated action is not counted twice. The last two rows
// show that a consent flag is still recorded when it sits beside the wrong action.
const CommandLineCase kCases[] = {
    {"NoArgumentsIsTheWindow", {}, A::Window, false, false, ""},
    {"Help", {"--help"}, A::Help, false, false, ""},
    {"Check", {"--check"}, A::Check, false, false, ""},
    {"UpdateWithItsConsent", {"--update", "--accept-terms"}, A::Update, true, false, ""},
    {"ConsentBeforeTheAction", {"--accept-terms", "--update"}, A::Update, true, false, ""},
    {"UpdateWithoutConsentIsForTheCallerToRefuse", {"--update"}, A::Update, false, false, ""},
    {"UninstallWithItsConsent", {"--uninstall", "--yes"}, A::Uninstall, false, true, ""},
    {"AnActionTwiceIsOne", {"--check", "--check"}, A::Check, false, false, ""},
    {"TwoActions", {"--check", "--uninstall"}, A::Uninstall, false, false,
     "Give one of --check, --update, --uninstall and --help, not several."},
    {"AnUnknownArgument", {"--check", "/silent"}, A::Check, false, false, "Unknown argument: /silent"},
    {"AQtOption", {"-platform", "offscreen"}, A::Window, false, false, "Unknown argument: -platform"},
    {"ConsentWithoutAnAction", {"--yes"}, A::Window, false, true,
     "Give one of --check, --update, --uninstall and --help."},
    {"TheTermsConsentBesideAnotherAction", {"--check", "--accept-terms"}, A::Check, true, false,
     "--accept-terms goes with --update only."},
    {"TheUninstallConsentBesideAnotherAction", {"--update", "--accept-terms", "--yes"}, A::Update, true, true,
     "--yes goes with --uninstall only."},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsTheRequest) {
  const CommandLineCase& c = GetParam();
  const CommandLine request = ReadCommandLine(c.arguments);
  EXPECT_EQ(request.action, c.action);
  EXPECT_EQ(request.acceptTerms, c.acceptTerms);
  EXPECT_EQ(request.yes, c.yes);
  EXPECT_EQ(request.usageError, c.usageError);
}

// Each generated test is named after its row's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
