#pragma once

class QWidget;

namespace pelk::test {

// Answers the next terms dialog the way a user does: once it is up as the
// modal window, lets its ten seconds pass by delivering Timer1's ticks at
// once, then clicks the button with this objectName ("cmdAgree" or
// "cmdDisagree"). Call before the action that shows the dialog.
void AnswerTermsWhenShown(const char* button);

// Delivers ticks of the terms dialog's Timer1, as if seconds passed.
void Tick(QWidget* terms, int times = 1);

}  // namespace pelk::test
