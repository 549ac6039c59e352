/*
 * Checks that ShowWebPage gives the viewer its caption, points it at the URL and shows it exactly
 * once. The showing is modal or modeless depending on the flag.
 */
#include <gtest/gtest.h>
#include <string>

#include "dialogs/ShowWebPage.h"
#include "support/RecordingWindow.h"

namespace pelk {
namespace {

struct ModeCase {
  const char* name;
  Flag modal;
  // Whether the window must record a modal showing for this flag.
  bool shownModal;
};

class ShowWebPageTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ShowWebPageTest, PutsThePageIntoTheViewerAndShowsItInTheChosenMode) {
  test::RecordingWindow window;
  modInternet::ShowWebPage(window, "http://127.0.0.1:9/vault/repository/Pelk/index.html", "Online Documendation",
                           GetParam().modal);
  EXPECT_EQ(window.viewerCaption, "Online Documendation");
  EXPECT_EQ(window.viewerUrl, "http://127.0.0.1:9/vault/repository/Pelk/index.html");
  // Exactly one showing is recorded, in the expected mode.
  EXPECT_EQ(window.viewerShows, std::vector<bool>{GetParam().shownModal});
}

// Only exactly True (-1) is modal; every other value shows the viewer modeless.
INSTANTIATE_TEST_SUITE_P(Modes, ShowWebPageTest,
                         ::testing::Values(ModeCase{"true_is_modal", kTrue, true},
                                           ModeCase{"false_is_modeless", kFalse, false},
                                           ModeCase{"one_is_modeless", 1, false},
                                           ModeCase{"minus_two_is_modeless", -2, false},
                                           ModeCase{"largest_flag_is_modeless", 32767, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
