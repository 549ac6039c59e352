#include "shell/qt/Form1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QResource>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "dialogs/CommandInfo.h"
#include "install/CommandCheck.h"
#include "install/CommandUninstall.h"
#include "platform/qt/ClassicFont.h"
#include "platform/qt/InputBlocker.h"
#include "shell/FormLoad.h"
#include "shell/SecondaryCommands.h"
#include "shell/qt/GroupFrameStyle.h"
#include "ui_Form1.h"

// The pictures are linked in from a static library, which Qt does not
// register by itself.
static void LoadShellPictures() { Q_INIT_RESOURCE(shell); }

namespace pelk {
namespace {

// The logic's texts are UTF-8 on every system, as the platform layer hands
// paths over; the local 8-bit code page is the ANSI one on Windows.
QString FromBytes(const std::string& text) { return QString::fromUtf8(text); }

// The pictures are kept as raw 32-bit pixels: wrapping them costs nothing at
// start-up, where decoding compressed pictures, and loading Qt's picture
// plugins to find a decoder, was a noticeable share.
QPixmap RawPicture(const char* name, int width, int height, QImage::Format format) {
  const QResource pixels(QStringLiteral(":/shell/") + QLatin1String(name));
  return QPixmap::fromImage(QImage(pixels.data(), width, height, format));
}

// Often enough that a window uncovered during a long step is painted again
// before the user notices, seldom enough that a fast download or unpacking
// spends next to nothing on the window.
constexpr qint64 kRefreshMs = 15;
// The room the progress bar and the Cancel button take below the designed
// window while they show.
constexpr int kProgressRoom = 20;
// The bar counts in thousandths when the total is known.
constexpr int kProgressSteps = 1000;

QString DataSize(std::uint64_t bytes) {
  return QLocale::c().formattedDataSize(static_cast<qint64>(bytes), 1);
}

// What the bar says: the bytes and the share of a download whose size is
// known, the bytes alone otherwise; the entries of an unpacking.
QString ProgressText(std::uint64_t done, std::uint64_t total, ProgressUnit unit) {
  if (unit == ProgressUnit::Entries) {
    return QStringLiteral("%1 of %2 entries").arg(done).arg(total);
  }
  if (total == 0) return DataSize(done);
  const std::uint64_t percent = std::min(done, total) * 100 / total;
  return QStringLiteral("%1 of %2 (%3 %)").arg(DataSize(done), DataSize(total)).arg(percent);
}

QIcon LauncherIcon() {
  QIcon icon;
  icon.addPixmap(RawPicture("icon32.argb32", 32, 32, QImage::Format_ARGB32_Premultiplied));
  icon.addPixmap(RawPicture("icon64.argb32", 64, 64, QImage::Format_ARGB32_Premultiplied));
  return icon;
}

}  // namespace

Form1::Form1(std::string app, Addresses addresses, Services& services, DialogChannelFactory dialogChannels)
    : ui_(std::make_unique<Ui::Form1>()),
      ctx_{std::move(app), std::move(addresses), Form1State{}, *this, services},
      dialogs_(CreateWebDialogs(this, dialogChannels ? std::move(dialogChannels) : LauncherDialogChannels())) {
  LoadShellPictures();
  ui_->setupUi(this);
  SetUpLooks();
  ConnectHandlers();
}

Form1::~Form1() = default;

void Form1::SetUpLooks() {
  // A fixed dialog-style window: no resizing, no minimise or maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  designedSize_ = size();
  setFixedSize(designedSize_);
  ui_->Progress_work->hide();
  ui_->Command_Cancel->hide();
  setWindowIcon(LauncherIcon());
  ui_->Image2->setPixmap(RawPicture("banner.rgb32", 408, 239, QImage::Format_RGB32));
  ui_->Image1->setPixmap(RawPicture("logo.argb32", 104, 50, QImage::Format_ARGB32_Premultiplied));
  auto* frames = new GroupFrameStyle;
  frames->setParent(this);
  ui_->Frame1->setStyle(frames);
  ui_->Frame2->setStyle(frames);

  // The design's sizes are made for this font; the status values are bold.
  setFont(ClassicFont());
  ui_->Label_net->setFont(ClassicFont(true));
  ui_->Label_server->setFont(ClassicFont(true));
  QPalette listColours = ui_->List_report->palette();
  listColours.setColor(QPalette::Base, listColours.color(QPalette::Button));
  ui_->List_report->setPalette(listColours);

  if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
  ui_->Command_Help->setFocus();
}

void Form1::ConnectHandlers() {
  connect(ui_->Command_Help, &QPushButton::clicked, this, [this] { Command_Help_Click(ctx_); });
  connect(ui_->Image1, &ClickableLabel::clicked, this, [this] { Image_Click(ctx_); });
  connect(ui_->Image2, &ClickableLabel::clicked, this, [this] { Image_Click(ctx_); });
  connect(ui_->Command_Run, &QPushButton::clicked, this, [this] { Command_Run_Click(ctx_); });
  connect(ui_->Command_Info, &QPushButton::clicked, this, [this] { Command_Info_Click(ctx_); });
  connect(ui_->Command_Check, &QPushButton::clicked, this, [this] { RunCommandCheck(); });
  connect(ui_->Command_Cancel, &QPushButton::clicked, this, [this] { CancelUpdate(); });
  connect(ui_->Command_Uninstall, &QPushButton::clicked, this, [this] { Command_uninstall_Click(ctx_); });
}

bool Form1::Load() {
  Form_Load(ctx_);
  return !unloaded_;
}

QWidget* Form1::ButtonWidget(Button button) const {
  switch (button) {
    case Button::Help:
      return ui_->Command_Help;
    case Button::Info:
      return ui_->Command_Info;
    case Button::Check:
      return ui_->Command_Check;
    case Button::Uninstall:
      return ui_->Command_Uninstall;
    case Button::Run:
      return ui_->Command_Run;
  }
  return nullptr;
}

void Form1::SetCaption(const std::string& caption) {
  setWindowTitle(FromBytes(caption));
  repaint();
}

void Form1::SetButtonEnabled(Button button, bool enabled) { ButtonWidget(button)->setEnabled(enabled); }

void Form1::RepaintButton(Button button) { ButtonWidget(button)->repaint(); }

void Form1::SetStatusLabel(StatusLabel label, const std::string& caption, Rgb colour) {
  QLabel* value = label == StatusLabel::Net ? ui_->Label_net : ui_->Label_server;
  value->setText(FromBytes(caption));
  QPalette palette = value->palette();
  palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
  value->setPalette(palette);
  value->repaint();
}

void Form1::InsertStatusLine(const std::string& line) {
  ui_->List_report->insertItem(0, FromBytes(line));
  ui_->List_report->repaint();
  // Each step logs before it starts: the line must reach the screen now,
  // not once the step is done.
  ProcessPendingEvents();
  sinceRefresh_.start();
}

void Form1::ShowProgress(std::uint64_t done, std::uint64_t total, ProgressUnit unit) {
  QProgressBar* bar = ui_->Progress_work;
  if (bar->isHidden()) {
    bar->show();
    FitWorkStrip();
    sinceRefresh_.invalidate();
  }
  if (!DueForRefresh()) return;
  // Without a total the bar stays empty and its text counts: Qt's busy bar
  // would show no text at all.
  bar->setRange(0, kProgressSteps);
  bar->setValue(total != 0 ? static_cast<int>(std::min(done, total) * kProgressSteps / total) : 0);
  bar->setFormat(ProgressText(done, total, unit));
  ProcessPendingEvents();
}

void Form1::KeepAlive() {
  if (DueForRefresh()) ProcessPendingEvents();
}

void Form1::HideProgress() {
  if (ui_->Progress_work->isHidden()) return;
  ui_->Progress_work->hide();
  FitWorkStrip();
  ProcessPendingEvents();
}

void Form1::ShowCancel(CancelButton state) {
  QPushButton* cancel = ui_->Command_Cancel;
  cancel->setEnabled(state == CancelButton::Enabled);
  cancel->setVisible(state != CancelButton::Hidden);
  FitWorkStrip();
  cancel->repaint();
}

// The bar and the Cancel button get a strip of their own below the designed
// window, so that nothing of the design moves while they show.
void Form1::FitWorkStrip() {
  const bool working = !ui_->Progress_work->isHidden() || !ui_->Command_Cancel->isHidden();
  setFixedSize(designedSize_.width(), designedSize_.height() + (working ? kProgressRoom : 0));
}

bool Form1::CancelOffered() const {
  return !ui_->Command_Cancel->isHidden() && ui_->Command_Cancel->isEnabled();
}

// While Cancel is offered, the long steps let through what cancels: a click
// on the button, the Esc key and closing the window, which asks first.
bool Form1::PassesDuringWork(QObject* target, QEvent* event) const {
  if (!CancelOffered()) return false;
  if (target == ui_->Command_Cancel) return true;
  if (event->type() == QEvent::Close) return target == this || target == static_cast<QObject*>(windowHandle());
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  return key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

void Form1::CancelUpdate() {
  ctx_.state.UpdateCancelled = true;
  // Heard: a second click has nothing more to stop.
  ui_->Command_Cancel->setEnabled(false);
}

void Form1::RunCommandCheck() {
  Command_Check_Click(ctx_);
  if (closeAfterCancel_ && !unloaded_) close();
}

void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && CancelOffered()) {
    CancelUpdate();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool Form1::DueForRefresh() {
  if (sinceRefresh_.isValid() && sinceRefresh_.elapsed() < kRefreshMs) return false;
  sinceRefresh_.start();
  return true;
}

// Paints, timers and the window system's own events go on; whatever the user
// clicked or typed since the last call is dropped here, but for what cancels
// an update while that is offered. sync() also hands what was painted to the
// display server, which would otherwise see it only once the event loop next
// waits.
void Form1::ProcessPendingEvents() {
  InputBlocker blocker(this, [this](QObject* target, QEvent* event) { return PassesDuringWork(target, event); });
  QGuiApplication::sync();
}

void Form1::Hide() { hide(); }

void Form1::Unload() {
  close();
  MarkUnloaded();
}

void Form1::closeEvent(QCloseEvent* event) {
  if (CancelOffered()) {
    // The update stops cleanly first; the window closes once it has.
    event->ignore();
    if (ctx_.sys.boxes.Show("An update is being downloaded.\n\nDo you want to cancel it and close the launcher?",
                            box::kExclamation + box::kYesNo, "Cancel Update") == box::kYes) {
      closeAfterCancel_ = true;
      CancelUpdate();
    }
    return;
  }
  QWidget::closeEvent(event);
  MarkUnloaded();
}

void Form1::MarkUnloaded() {
  if (unloaded_) return;
  unloaded_ = true;
  emit unloaded();
}

void Form1::SetTermsCaption(const std::string& caption) { dialogs_->SetTermsCaption(caption); }
void Form1::NavigateTerms(const std::string& url) { dialogs_->NavigateTerms(url); }
void Form1::ShowTermsModal() { dialogs_->ShowTermsModal(); }
void Form1::SetViewerCaption(const std::string& caption) { dialogs_->SetViewerCaption(caption); }
void Form1::NavigateViewer(const std::string& url) { dialogs_->NavigateViewer(url); }
void Form1::ShowViewer(bool modal) { dialogs_->ShowViewer(modal); }

}  // namespace pelk
