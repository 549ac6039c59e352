#pragma once

#include "dialogs/WebDialogs.h"
#include "platform/Flag.h"

class QWidget;

// The one entry point of the module that holds the web page dialogs, the
// only part of the launcher linked with the web engine. The launcher loads
// the module on first use of a dialog and finds this function by name.
namespace pelk::webdialogs_module {

// Receives the terms dialog's answer, after its button has hidden it. The
// module has no access to the launcher's globals, so the launcher stores it.
using TermsAnswerSink = void (*)(Flag answer);

// Returns the dialogs of owner, owned by the caller; creates no window yet.
using Factory = WebDialogs* (*)(QWidget* owner, TermsAnswerSink answerTerms);

inline constexpr char kFactoryName[] = "pelk_create_web_dialogs";

}  // namespace pelk::webdialogs_module
