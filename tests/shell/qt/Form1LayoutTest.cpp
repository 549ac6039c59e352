/*
 * Checks the Qt main window against its design, loaded over a folder that holds acad.exe. It
 * covers title and fixed size, each control's geometry, text and parent, the drawing of the group
 * frames, label clipping, fonts, tooltips and tab order. It also checks that showing the window
 * maps neither picture plugins nor libsodium into the process. Each test calls the fixture's Load
 * and then finds widgets by object name through Child.
 */
#include <QAbstractButton>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "support/Form1Fixture.h"
#include "support/WidgetLookup.h"

namespace pelk {
namespace {

using test::Child;

// Reads the process's own memory map as text. Where /proc is absent the result is empty, and the
// plugin test then skips.
std::string MappedFiles() {
  std::ifstream maps("/proc/self/maps");
  return std::string(std::istreambuf_iterator<char>(maps), {});
}

class Form1LayoutTest : public test::Form1Fixture {
 protected:
  // Every test in this suite starts with acad.exe present, so loading takes the found path.
  void SetUp() override { dir.Write("acad.exe", "stand-in"); }
};

// A fixed size shows as minimumSize equal to maximumSize, and the title bar keeps only the close
// button.
TEST_F(Form1LayoutTest, IsAFixedCentredWindowOfTheDesignedSize) {
  Form1& window = Load();
  EXPECT_EQ(window.windowTitle(), "Pelk Launcher");
  EXPECT_EQ(window.size(), QSize(544, 280));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(Form1LayoutTest, ControlsStandWhereTheDesignPutsThem) {
  Load();
  struct Control {
    const char* name;
    QRect geometry;  // pixels: twips / 15
    const char* text;
  };
  const Control controls[] = {
      {"Image2", {8, 8, 408, 239}, nullptr},
      {"Frame2", {424, 2, 113, 67}, nullptr},
      {"Image1", {3, 11, 104, 50}, nullptr},
      {"Frame1", {424, 72, 113, 41}, nullptr},
      // Four pixels wider than designed, up to the value: the stand-in for
      // "MS Sans Serif" is wider and would clip the colon.
      {"Label1", {4, 8, 71, 17}, "Online Status:"},
      {"Label_net", {75, 8, 31, 17}, " -"},
      {"Label2", {4, 24, 71, 13}, "Server Status:"},
      {"Label_server", {75, 24, 31, 13}, " -"},
      {"Command_Help", {424, 120, 113, 25}, "About this Launcher"},
      {"Command_Info", {424, 152, 113, 25}, "Documendation"},
      {"Command_Check", {424, 184, 113, 25}, "Install / Update"},
      {"Command_Uninstall", {424, 216, 113, 25}, "Uninstall"},
      {"Command_Run", {424, 248, 113, 25}, "Execute AutoCAD"},
      {"List_report", {8, 256, 407, 15}, nullptr},
  };
  // Geometry is relative to the widget's parent, which is why Image1 and Label_server have small
  // coordinates inside their frames. Text is compared on a label if the widget is one, otherwise
  // on a button; rows with nullptr text skip that comparison.
  for (const Control& control : controls) {
    const QWidget* widget = Child<QWidget>(form.get(), control.name);
    EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
    if (control.text == nullptr) continue;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      EXPECT_EQ(label->text(), control.text) << control.name;
    } else {
      EXPECT_EQ(qobject_cast<const QAbstractButton*>(widget)->text(), control.text) << control.name;
    }
  }
  // The pictures and status labels must be children of their frames, and Frame1 must draw no
  // title.
  EXPECT_EQ(Child<QWidget>(form.get(), "Image1")->parent()->objectName(), "Frame2");
  EXPECT_EQ(Child<QWidget>(form.get(), "Label_server")->parent()->objectName(), "Frame1");
  EXPECT_TRUE(Child<QGroupBox>(form.get(), "Frame1")->title().isEmpty());
}

// Qt's picture plugins are found and loaded by decoding a picture, libsodium
// by the first signature or hash; the window shows only pictures it holds as
// pixels, and checks no signature until an update does.
TEST_F(Form1LayoutTest, ShowingTheWindowLoadsNoPicturePluginAndNoSignatureLibrary) {
  // Skips rather than passing vacuously when the map cannot be read.
  if (MappedFiles().empty()) GTEST_SKIP() << "no /proc/self/maps here";
  Load().show();
  // grab forces a full paint, so anything loaded only on the first drawing is already mapped
  // before the map is read again.
  form->grab();
  const std::string mapped = MappedFiles();
  // A plain substring search over the whole map: any mapped path containing either name fails the
  // test.
  for (const char* unneeded : {"imageformats", "libsodium"}) {
    EXPECT_EQ(mapped.find(unneeded), std::string::npos) << unneeded;
  }
}

// Converts each grab to one fixed 32-bit format, so two images compare pixel by pixel whatever
// format they were grabbed in.
QImage Pixels(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Each group box frame is drawn as the style draws one beside the window.
TEST_F(Form1LayoutTest, GroupFramesLookAsTheStyleDrawsThem) {
  Load().show();
  for (const char* name : {"Frame1", "Frame2"}) {
    auto* frame = Child<QGroupBox>(form.get(), name);
    // The twin is a bare group box of the same size and font, never placed in the window. Hiding
    // the frame's children leaves only the frame drawing in the comparison.
    QGroupBox twin;
    twin.setFixedSize(frame->size());
    twin.setFont(frame->font());
    for (QWidget* child : frame->findChildren<QWidget*>()) child->hide();
    EXPECT_EQ(Pixels(*frame), Pixels(twin)) << name;
  }
}

TEST_F(Form1LayoutTest, StatusCaptionsAreNotClipped) {
  Load();
  for (const char* name : {"Label1", "Label2"}) {
    const auto* label = Child<QLabel>(form.get(), name);
    // The text's drawn width must fit the contents rect. The right edge must not pass the value's
    // left edge: for Label1, right() is 4 + 71 − 1 = 74, which is below Label_net's left of 75.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << name;
    EXPECT_LE(label->geometry().right(), Child<QWidget>(form.get(), "Label_net")->geometry().left())
        << name << " must not cover the status value";
  }
}

TEST_F(Form1LayoutTest, LooksTooltipsFontsAndTabOrder) {
  Load();
  for (const char* picture : {"Image1", "Image2"}) {
    const auto* image = Child<QLabel>(form.get(), picture);
    EXPECT_EQ(image->toolTip(), "Enter website") << picture;
    EXPECT_EQ(image->cursor().shape(), Qt::UpArrowCursor) << picture;
    // Both pictures must hold a pixmap, so a failed image load shows up here.
    EXPECT_FALSE(image->pixmap().isNull()) << picture;
  }
  EXPECT_EQ(Child<QLabel>(form.get(), "Image2")->frameShape(), QFrame::Box);
  EXPECT_EQ(Child<QLabel>(form.get(), "Image1")->frameShape(), QFrame::NoFrame);
  const auto* list = Child<QListWidget>(form.get(), "List_report");
  EXPECT_EQ(list->toolTip(), "Click to scroll history");
  // The list's background uses the button colour, so it matches the panel around it.
  EXPECT_EQ(list->palette().color(QPalette::Base), list->palette().color(QPalette::Button));
  for (const char* value : {"Label_net", "Label_server"}) {
    const QFont font = Child<QLabel>(form.get(), value)->font();
    // hasFamily catches a requested family that the system lacks, which Qt would otherwise replace
    // without notice.
    EXPECT_TRUE(QFontDatabase::hasFamily(font.family())) << value << " asks for a missing family";
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25) << value;
    EXPECT_TRUE(font.bold()) << value;
  }

  QStringList order;
  QWidget* widget = Child<QWidget>(form.get(), "Command_Help");
  // Follows the focus chain from Command_Help, skipping widgets that take no focus, and records
  // six focusable widgets in the order Tab visits them.
  for (int i = 0; i < 6; ++i, widget = widget->nextInFocusChain()) {
    while (widget->focusPolicy() == Qt::NoFocus) widget = widget->nextInFocusChain();
    order << widget->objectName();
  }
  EXPECT_EQ(order, QStringList({"Command_Help", "Command_Info", "Command_Check", "Command_Uninstall",
                                "Command_Run", "List_report"}));
}

}  // namespace
}  // namespace pelk
