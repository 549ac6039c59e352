/*
 * Checks that WebDialogRequest survives the trip through a program's argument list: ToArguments
 * then FromArguments gives back every field, including captions with quotes and shell characters,
 * empty texts and an owner window number wider than 32 bits. Argument lists that are too short,
 * too long, name an unknown kind or hold a word where a number belongs are refused.
 */
#include <gtest/gtest.h>

#include "dialogs/qt/WebDialogRequest.h"

namespace pelk {
namespace {

// Compares each of the seven fields the round trip must keep.
bool Same(const WebDialogRequest& a, const WebDialogRequest& b) {
  return a.kind == b.kind && a.caption == b.caption && a.url == b.url && a.modal == b.modal &&
         a.ownerWindow == b.ownerWindow && a.ownerGeometry == b.ownerGeometry && a.secondsLeft == b.secondsLeft;
}

// What the launcher passes is what the dialog program reads back, however
// odd the texts: they travel as arguments of their own, never through a shell.
TEST(WebDialogRequestTest, ArgumentsCarryEveryFieldUnchanged) {
  const WebDialogRequest requests[] = {
      {WebDialogRequest::Kind::Terms, "Terms of use", "http://127.0.0.1:8765/vault/repository/Pelk/terms.html", true,
       0x3a00007, QRect(160, 160, 544, 280), 7},
      {WebDialogRequest::Kind::Viewer, "Online \"Documendation\"; $(id) --modal", "http://h/a b?x=1&y=2#z", false,
       0, QRect(-40, -20, 544, 280), 0},
      {WebDialogRequest::Kind::Viewer, "", "", true, 0xffffffffffULL, QRect(), 0},
  };
  for (const WebDialogRequest& request : requests) {
    SCOPED_TRACE(request.caption.toStdString());
    const auto read = WebDialogRequest::FromArguments(request.ToArguments());
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(Same(*read, request));
  }
}

TEST(WebDialogRequestTest, ArgumentsThatAreNoRequestAreRefused) {
  // The default request's arguments are the base that each bad list changes in one way.
  QStringList good = WebDialogRequest{}.ToArguments();
  QStringList wrongKind = good;
  wrongKind[0] = "about";
  QStringList notANumber = good;
  notANumber[9] = "ten";
  EXPECT_FALSE(WebDialogRequest::FromArguments({}).has_value());
  // Dropping the first argument leaves the list one short.
  EXPECT_FALSE(WebDialogRequest::FromArguments(good.mid(1)).has_value());
  // One argument too many is refused as well.
  EXPECT_FALSE(WebDialogRequest::FromArguments(good + QStringList{"extra"}).has_value());
  EXPECT_FALSE(WebDialogRequest::FromArguments(wrongKind).has_value());
  EXPECT_FALSE(WebDialogRequest::FromArguments(notANumber).has_value());
}

}  // namespace
}  // namespace pelk
