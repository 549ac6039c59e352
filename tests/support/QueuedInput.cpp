/*
 * Posts mouse and key events to a widget's queue instead of delivering them at once, so that they
 * arrive the next time the event loop runs, as real input would.
 */
#include "support/QueuedInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace pelk::test {

void QueueClick(QWidget* widget) {
  const QPointF centre = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(centre);
  // postEvent takes ownership of each heap-allocated event; the press reports the left button
  // held, and the release reports no button held, as after a real release.
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

namespace {

void QueueKey(QWidget* widget, Qt::Key key, const QString& text) {
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

}  // namespace

void QueueSpaceKey(QWidget* widget) { QueueKey(widget, Qt::Key_Space, " "); }

// The event text is the escape control character, to match the key.
void QueueEscapeKey(QWidget* widget) { QueueKey(widget, Qt::Key_Escape, QString(QChar(0x1b))); }

}  // namespace pelk::test
