/*
 * Helpers for tests that drive a real Form1: reading its status list, clicking and inspecting its
 * widgets, and closing modal windows left open.
 */
#include "support/Form1Fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "support/UnreachableAddresses.h"
#include "support/WidgetLookup.h"

namespace pelk::test {

QStringList StatusMessagesOf(Form1& form) {
  const auto* list = Child<QListWidget>(&form, "List_report");
  QStringList messages;
  for (int row = 0; row < list->count(); ++row) {
    const QString line = list->item(row)->text();
    // Requires a 24-hour "hh:mm:ss - " stamp, which is exactly the 11 characters that mid(11) then
    // drops.
    EXPECT_TRUE(line.contains(QRegularExpression("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] - ")))
        << line.toStdString();
    messages << line.mid(11);
  }
  return messages;
}

void CloseLeftoverModals() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isModal() && window->isVisible()) window->close();
  }
}

Form1Fixture::Form1Fixture(DialogChannelFactory dialogChannels)
    : addresses{UnreachableAddresses()}, dialogChannels_(std::move(dialogChannels)) {}

// Closing left-over modals here keeps a box from a failed test out of the next test.
Form1Fixture::~Form1Fixture() { CloseLeftoverModals(); }

Form1& Form1Fixture::Load() {
  // Built here rather than in the constructor, so that a test can change app or addresses first.
  form = std::make_unique<Form1>(app, addresses, sys.services, dialogChannels_);
  form->Load();
  return *form;
}

QStringList Form1Fixture::StatusMessages() const { return StatusMessagesOf(*form); }

bool Form1Fixture::Enabled(const char* button) const {
  return Child<QAbstractButton>(form.get(), button)->isEnabled();
}

QString Form1Fixture::Text(const char* widget) const { return Child<QLabel>(form.get(), widget)->text(); }

void Form1Fixture::Click(const char* widget) { QTest::mouseClick(Child<QWidget>(form.get(), widget), Qt::LeftButton); }

// Since the list is newest first, the load handler's line is the last one, and dropping it leaves
// the later lines.
QStringList Form1Fixture::MessagesSinceLoad() const {
  const QStringList messages = StatusMessages();
  return messages.mid(0, messages.size() - 1);
}

}  // namespace pelk::test
