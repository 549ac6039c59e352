/*
 * Builds the Terms and WebBrowser windows directly, as the web dialog program does, and checks
 * their fixed layout without showing them: each listed widget's geometry in 96-dpi pixels, a fixed
 * 480 by 482 size, dialog-type windows with only a close box, and the answer buttons' texts and
 * bold 8.25-point face. Dialog maps a name to one of the two members, and the dialog and widget
 * names also name each case.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "dialogs/qt/webdialog/Terms.h"
#include "dialogs/qt/webdialog/WebBrowser.h"
#include "platform/qt/ClassicFont.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;

// The dialogs' windows as the web dialog program builds them.
class WebDialogsLayoutTest : public ::testing::Test {
 protected:
  // Any name other than "Terms" gives the viewer.
  QDialog* Dialog(const char* name) { return std::string(name) == "Terms" ? &terms : static_cast<QDialog*>(&viewer); }

  Terms terms;
  // Built with no parent, as a window of its own.
  WebBrowser viewer{nullptr};
};

struct Placement {
  const char* dialog;
  const char* widget;
  QRect geometry;  // pixels at 96 dots per inch
};

class WidgetPlacementTest : public WebDialogsLayoutTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(WidgetPlacementTest, SitsWhereTheLayoutPutsIt) {
  const Placement& p = GetParam();
  // The geometry is relative to the dialog.
  EXPECT_EQ(Child<QWidget>(Dialog(p.dialog), p.widget)->geometry(), p.geometry);
}

// lblTimer spans x 232 to 249, inside the gap between cmdAgree ending at 225 and cmdDisagree
// starting at 256; the row from y 440 sits below the terms view ending at 425.
INSTANTIATE_TEST_SUITE_P(Layout, WidgetPlacementTest,
                         ::testing::Values(Placement{"Terms", "WebBrowser2", {0, 0, 481, 425}},
                                           Placement{"Terms", "cmdAgree", {88, 440, 137, 33}},
                                           Placement{"Terms", "lblTimer", {232, 448, 17, 17}},
                                           Placement{"Terms", "cmdDisagree", {256, 440, 137, 33}},
                                           Placement{"WebBrowser", "WebBrowser1", {0, 0, 481, 481}}),
                         [](const ::testing::TestParamInfo<Placement>& info) {
                           return std::string(info.param.dialog) + "_" + info.param.widget;
                         });

class DialogWindowTest : public WebDialogsLayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogWindowTest, HasAFixedClientAreaAndOnlyACloseBox) {
  QDialog* dialog = Dialog(GetParam());
  EXPECT_EQ(dialog->objectName(), GetParam());
  EXPECT_EQ(dialog->size(), QSize(480, 482));
  // Equal minimum and maximum sizes keep the dialog from being resized.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  const Qt::WindowFlags flags = dialog->windowFlags();
  // Masking the type bits must leave exactly Qt::Dialog.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);  // no taskbar entry of its own
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

INSTANTIATE_TEST_SUITE_P(Layout, DialogWindowTest, ::testing::Values("Terms", "WebBrowser"));

TEST_F(WebDialogsLayoutTest, AnswerButtonsHaveTheirTextsInTheMainWindowsBoldFaceOf8Point25) {
  EXPECT_EQ(Child<QPushButton>(&terms, "cmdAgree")->text(), "I agree to the terms");
  EXPECT_EQ(Child<QPushButton>(&terms, "cmdDisagree")->text(), "No thank you");
  for (const char* name : {"cmdAgree", "cmdDisagree"}) {
    SCOPED_TRACE(name);
    const QFont font = Child<QPushButton>(&terms, name)->font();
    // The family must match ClassicFont.
    EXPECT_EQ(font.family(), ClassicFont().family()) << "the family the main window's buttons use";
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
  }
  EXPECT_EQ(Child<QLabel>(&terms, "lblTimer")->alignment(), Qt::AlignCenter);
}

}  // namespace
}  // namespace pelk
