/*
 * Checks the fixed layout of the two web dialogs: where each widget sits, the window size, the
 * title-bar buttons, the owner window as parent, and the texts and fonts of the terms dialog's
 * answer buttons. Setting both captions builds both dialogs, which are then looked up by object
 * name under the owner window.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "dialogs/WebDialogsTest.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;

class WebDialogsLayoutTest : public test::WebDialogsTest {
 protected:
  // Builds both dialogs the way their callers do.
  QDialog* Dialog(const char* name) {
    dialogs->SetTermsCaption("Terms of use");
    dialogs->SetViewerCaption("Online Documendation");
    return Child<QDialog>(&owner, name);
  }
};

struct Placement {
  const char* dialog;
  const char* widget;
  QRect geometry;  // pixels at 96 dots per inch
};

class WidgetPlacementTest : public WebDialogsLayoutTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(WidgetPlacementTest, SitsWhereTheLayoutPutsIt) {
  const Placement& p = GetParam();
  EXPECT_EQ(Child<QWidget>(Dialog(p.dialog), p.widget)->geometry(), p.geometry);
}

// The timer label sits in the 31-pixel gap between the buttons, 7 pixels from each (225 to 232 and
// 249 to 256). Its vertical centre, 448 + 17/2 = 456.5, matches the buttons' centre at 440 + 33/2.
INSTANTIATE_TEST_SUITE_P(Layout, WidgetPlacementTest,
                         ::testing::Values(Placement{"Terms", "WebBrowser2", {0, 0, 481, 425}},
                                           Placement{"Terms", "cmdAgree", {88, 440, 137, 33}},
                                           Placement{"Terms", "lblTimer", {232, 448, 17, 17}},
                                           Placement{"Terms", "cmdDisagree", {256, 440, 137, 33}},
                                           Placement{"WebBrowser", "WebBrowser1", {0, 0, 481, 481}}),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           // Each case is named after its dialog and widget, for example
                           // Terms_cmdAgree.
                           return std::string(info.param.dialog) + "_" + info.param.widget;
                         });

class DialogWindowTest : public WebDialogsLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogWindowTest, HasAFixedClientAreaAndOnlyACloseBox) {
  QDialog* dialog = Dialog(GetParam());
  // Both dialogs share one size, and equal minimum and maximum sizes keep the user from resizing
  // them.
  EXPECT_EQ(dialog->size(), QSize(480, 482));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(dialog->parentWidget(), &owner);  // centred over it, no taskbar entry of its own
}

INSTANTIATE_TEST_SUITE_P(Layout, DialogWindowTest, ::testing::Values("Terms", "WebBrowser"));

TEST_F(WebDialogsLayoutTest, AnswerButtonsHaveTheirTextsInBoldMsSansSerifOf8Point25) {
  QDialog* terms = Dialog("Terms");
  EXPECT_EQ(Child<QPushButton>(terms, "cmdAgree")->text(), "I agree to the terms");
  EXPECT_EQ(Child<QPushButton>(terms, "cmdDisagree")->text(), "No thank you");
  for (const char* name : {"cmdAgree", "cmdDisagree"}) {
    SCOPED_TRACE(name);
    const QFont font = Child<QPushButton>(terms, name)->font();
    EXPECT_EQ(font.family(), "MS Sans Serif");
    EXPECT_TRUE(font.bold());
    // pointSizeF is compared because 8.25 is a fractional size, which the whole-number point size
    // cannot represent.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
  }
  // The countdown number is centred within its 17-pixel square.
  EXPECT_EQ(Child<QLabel>(terms, "lblTimer")->alignment(), Qt::AlignCenter);
}

}  // namespace
}  // namespace pelk
