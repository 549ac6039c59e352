#pragma once

#include <QPointer>

class QWidget;

namespace pelk::test {

// Answers the next terms dialog the way a user does: once it is up as the
// modal window, lets its ten seconds pass by delivering Timer1's ticks at
// once, waits until the button with this objectName ("cmdAgree" or
// "cmdDisagree") is enabled (the agree button waits for the page) and clicks
// it. Call before the action that shows the dialog. Returns what waits for
// the dialog, gone once it has answered; delete it after an action that may
// not show the dialog, so that no answer is left for a later one.
QPointer<QObject> AnswerTermsWhenShown(const char* button);

// How long the terms page may take: the web engine starts its helper
// processes on the first page, which takes seconds on a busy machine.
inline constexpr int kTermsPageWaitMs = 60000;

// Waits until the shown terms dialog's button (objectName "cmdAgree" or
// "cmdDisagree") is enabled; "I agree to the terms" waits for the page.
// False when it is not enabled within kTermsPageWaitMs.
bool WaitUntilEnabled(QWidget* terms, const char* button);

// The terms countdown of the launcher's main window, which exists from the
// first setting of the dialog's caption until its close box; fails the test
// when there is none.
QObject* TermsCountdown();

// Delivers ticks of the terms countdown's Timer1, as if seconds passed.
void Tick(int times = 1);

}  // namespace pelk::test
