#pragma once

class QWidget;

namespace pelk::test {

// A left click on the middle of widget, queued as the window system queues
// what the user does: it is delivered the next time events are processed.
void QueueClick(QWidget* widget);
// A press and release of the space bar on widget, queued the same way.
void QueueSpaceKey(QWidget* widget);
// A press and release of the Esc key on widget, queued the same way.
void QueueEscapeKey(QWidget* widget);

}  // namespace pelk::test
