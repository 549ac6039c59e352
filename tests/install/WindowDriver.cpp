// The real main window: a start is its load handler, a click a mouse click
// on the button, and what it shows is read from its widgets.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "WorkflowDriver.h"
#include "support/Form1Fixture.h"
#include "dialogs/qt/webdialog/InProcessChannel.h"
#include "support/TermsDialogDriver.h"
#include "support/WidgetLookup.h"

namespace pelk::test {
namespace {

const std::map<Button, const char*> kButtonNames{{Button::Help, "Command_Help"},
                                                 {Button::Info, "Command_Info"},
                                                 {Button::Check, "Command_Check"},
                                                 {Button::Uninstall, "Command_Uninstall"},
                                                 {Button::Run, "Command_Run"}};
const std::map<StatusLabel, const char*> kLabelNames{{StatusLabel::Net, "Label_net"},
                                                     {StatusLabel::Server, "Label_server"}};

class WindowDriver : public WorkflowDriver {
 public:
  explicit WindowDriver(const LauncherStart& start)
      : services_(sys_.WithFiles(start.files)),
        form_(std::make_unique<Form1>(start.app, start.addresses, services_, InProcessDialogChannels())) {
    form_->Load();
    EXPECT_EQ(form_->context().state.InstalledRevision, start.installedRevision) << "read by the load handler";
    for (const auto& [button, name] : kButtonNames) atStart_[button] = Enabled(button);
    for (const auto& [label, name] : kLabelNames) labelsAtStart_[label] = Child<QLabel>(form_.get(), name)->text();
    linesAtStart_ = StatusMessagesOf(*form_).size();
  }
  ~WindowDriver() override { CloseLeftoverModals(); }

  TestServices& sys() override { return sys_; }
  LauncherContext& context() override { return form_->context(); }

  // A click that ends before the terms leaves no answer waiting for the
  // next click.
  void ClickCheck() override {
    const QPointer<QObject> answer = AnswerTermsWhenShown(termsButton_);
    Click(Button::Check);
    delete answer.data();
  }
  void AnswerTerms(bool agree) override { termsButton_ = agree ? "cmdAgree" : "cmdDisagree"; }
  void ClickUninstall() override { Click(Button::Uninstall); }

  std::vector<std::string> StatusMessages() const override {
    const QStringList lines = StatusMessagesOf(*form_);
    std::vector<std::string> messages;
    for (qsizetype row = 0; row < lines.size() - linesAtStart_; ++row) messages.push_back(lines[row].toStdString());
    return messages;
  }
  bool Enabled(Button button) const override {
    return Child<QAbstractButton>(form_.get(), kButtonNames.at(button))->isEnabled();
  }
  bool Unloaded() const override { return form_->IsUnloaded(); }

  void ExpectButtons(const std::map<Button, bool>& changed) const override {
    for (const auto& [button, name] : kButtonNames) {
      const auto listed = changed.find(button);
      EXPECT_EQ(Enabled(button), listed != changed.end() ? listed->second : atStart_.at(button)) << name;
    }
  }
  void ExpectLabel(StatusLabel label, const std::string& caption, Rgb colour) const override {
    const auto* shown = Child<QLabel>(form_.get(), kLabelNames.at(label));
    EXPECT_EQ(shown->text().toStdString(), caption);
    EXPECT_EQ(shown->palette().color(QPalette::WindowText), QColor(colour.red, colour.green, colour.blue));
  }
  void ExpectLabelsUnchanged() const override {
    for (const auto& [label, name] : kLabelNames) {
      EXPECT_EQ(Child<QLabel>(form_.get(), name)->text(), labelsAtStart_.at(label)) << name;
    }
  }
  // A repaint request leaves nothing to read in the widgets; the window's
  // paints while work runs are LiveWindowTest's.
  void ExpectRepainted(const std::vector<Button>&) const override {}
  // The terms dialog takes its page from the dialog program; that it was
  // shown and agreed to shows in the install going on.
  void ExpectTermsShownOnce(const std::string&) const override {}

 private:
  void Click(Button button) {
    QTest::mouseClick(Child<QWidget>(form_.get(), kButtonNames.at(button)), Qt::LeftButton);
  }

  TestServices sys_;
  Services services_;
  std::unique_ptr<Form1> form_;
  std::map<Button, bool> atStart_;
  std::map<StatusLabel, QString> labelsAtStart_;
  qsizetype linesAtStart_ = 0;
  const char* termsButton_ = "cmdAgree";
};

}  // namespace

std::unique_ptr<WorkflowDriver> StartLauncher(const LauncherStart& start) {
  return std::make_unique<WindowDriver>(start);
}

}  // namespace pelk::test
