#pragma once

class QObject;

namespace pelk::test {

// Answers the next terms dialog the way a user does: once it is up as the
// modal window, lets its ten seconds pass by delivering Timer1's ticks at
// once, then clicks the button with this objectName ("cmdAgree" or
// "cmdDisagree"). Call before the action that shows the dialog.
void AnswerTermsWhenShown(const char* button);

// The terms countdown of the launcher's main window, which exists from the
// first setting of the dialog's caption until its close box; fails the test
// when there is none.
QObject* TermsCountdown();

// Delivers ticks of the terms countdown's Timer1, as if seconds passed.
void Tick(int times = 1);

}  // namespace pelk::test
