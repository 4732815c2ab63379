/*
 * Every question goes through one replaceable Asker: asker() returns the installed one, or a
 * static QtAsker when none is installed. QtAsker maps the program's button sets and icons to Qt's,
 * shows the real box or dialog after calling handKeysBetweenWindows, and maps Qt's button back to
 * the numbered answers. ScriptedAsker installs itself when built and puts back the asker it
 * replaced when destroyed. It records each question in `asked` and answers from a queue that its
 * answer methods fill in call order. A namespace-scope initializer also routes the models'
 * questions to messageBox.
 */
#include "gui/ask.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "gui/mnemonics.h"
#include "gui/windowkeys.h"
#include "utilities/question.h"

namespace gui {

namespace {
// Built on the first call, so no QtAsker exists until something is asked without another asker
// installed.
QtAsker& qtAsker() {
  static QtAsker a;
  return a;
}
// The installed asker, not owned; nullptr means the QtAsker is used.
Asker*& current() {
  static Asker* a = nullptr;
  return a;
}

QMessageBox::StandardButtons standardButtons(Buttons b) {
  switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  // Reached only for a value outside the enumeration: a box with a lone Ok button.
  return QMessageBox::Ok;
}

// Maps the button that exec() returned to the Answer numbering; any value not listed becomes
// Closed.
int answerOf(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Cancel: return Cancel;
    case QMessageBox::Abort: return Abort;
    case QMessageBox::Retry: return Retry;
    case QMessageBox::Ignore: return Ignore;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return Closed;
  }
}

QMessageBox::Icon qtIcon(Icon i) {
  switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The models' questions reach the user through this seam too, wherever this file is linked.
const bool kAnswersLowerQuestions = [] {
  // Warning and Error only inform and always give false. RetryCancel is true only for Retry, and
  // WarningYesNo only for Yes, so a box closed any other way counts as the negative answer. An
  // owner that is not a widget gives the box no parent.
  utilities::setQuestionHandler(
      [](utilities::Question kind, const QString& caption, const QString& text, QObject* owner) {
        QWidget* window = qobject_cast<QWidget*>(owner);
        switch (kind) {
          case utilities::Question::Warning: messageBox(window, caption, text, Icon::Warning); return false;
          case utilities::Question::Error: messageBox(window, caption, text, Icon::Error); return false;
          case utilities::Question::RetryCancel:
            return messageBox(window, caption, text, Icon::Question, Buttons::RetryCancel) == Retry;
          case utilities::Question::WarningYesNo:
            return messageBox(window, caption, text, Icon::Warning, Buttons::YesNo) == Yes;
        }
        return false;
      });
  return true;
}();

}  // namespace

Asker& asker() { return current() ? *current() : qtAsker(); }

// Returns the asker it replaces so the caller can put it back, as ScriptedAsker's destructor does.
Asker* setAsker(Asker* a) {
  Asker* old = current();
  current() = a;
  return old;
}

int messageBox(QWidget* owner, const QString& caption, const QString& text, Icon icon, Buttons buttons) {
  return asker().message(Message{owner, caption, text, icon, buttons});
}

int titleWidth(const QWidget& window) {
  // The window manager draws the title in its own (often bold) face, beside the window's
  // icon and its close box and the like.
  QFont f = window.font();
  f.setBold(true);
  // The title's bold width plus fixed margins: a title 200 pixels wide gives 200 + 48 + 84 = 332.
  return QFontMetrics(f).horizontalAdvance(window.windowTitle()) + 2 * 24 + 3 * 28;
}

std::unique_ptr<QMessageBox> makeMessageBox(const Message& m) {
  auto box = std::make_unique<QMessageBox>(qtIcon(m.icon), m.caption, m.text, standardButtons(m.buttons), m.owner);
  // A box sizes itself by its text alone; a short text under a long title would cut the title.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(titleWidth(*box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  0, 1, grid->columnCount());
  // The spacer spans every column of a new last row, so the box is never narrower than titleWidth.
  // A layout that is not a QGridLayout gets no spacer.
  if (m.buttons == Buttons::AbortRetryIgnore) {
    // The toolkit's own labels underline no letter, and its Escape would take Abort, which ends
    // the program: each answer has its letter, Enter retries, Escape goes on without.
    giveMnemonics(*box);
    box->setDefaultButton(QMessageBox::Retry);
    box->setEscapeButton(QMessageBox::Ignore);
  }
  return box;
}

// Each real question makes sure its window hands the keys back as it closes, even one asked
// before the shell (which starts the hand-over) is built.
int QtAsker::message(const Message& m) {
  handKeysBetweenWindows();
  const std::unique_ptr<QMessageBox> shown = makeMessageBox(m);
  QMessageBox& box = *shown;
  // Only for YesNo and AbortRetryIgnore does a close without any button clicked (clickedButton()
  // null) become Closed; other boxes map exec()'s result as it is.
  const bool hasEscape = m.buttons != Buttons::YesNo && m.buttons != Buttons::AbortRetryIgnore;
  const int r = box.exec();
  // A box without a Cancel button reports the close box as "closed", not as a button.
  if (!hasEscape && box.clickedButton() == nullptr) return Closed;
  return answerOf(r);
}

int QtAsker::dialog(QDialog& dialog) {
  handKeysBetweenWindows();
  // Any result other than Accepted counts as cancelled.
  return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

FileAnswer QtAsker::file(const FileQuestion& q) {
  handKeysBetweenWindows();
  QFileDialog d(q.owner, q.caption, q.folder, q.filter);
  d.setAcceptMode(q.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(q.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  d.setOption(QFileDialog::DontConfirmOverwrite, !q.confirmOverwrite);
  if (!q.name.isEmpty()) d.selectFile(q.name);
  // Cancelling, or accepting with nothing selected, gives an empty path. Only the first selected
  // file is taken, and readOnly is always false.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return FileAnswer{d.selectedFiles().first(), false};
}

QString QtAsker::folder(QWidget* owner, const QString& caption, const QString& start) {
  handKeysBetweenWindows();
  // An empty string when the user cancels.
  return QFileDialog::getExistingDirectory(owner, caption, start);
}

// The colour is asked only after a font is accepted. Cancelling the font leaves both unchanged and
// gives false. Cancelling the colour keeps the old colour, but the new font stays and the answer
// is true.
bool QtAsker::font(QWidget* owner, QFont& font, QColor& colour) {
  handKeysBetweenWindows();
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, font, owner);
  if (!ok) return false;
  font = f;
  const QColor c = QColorDialog::getColor(colour, owner);
  if (c.isValid()) colour = c;
  return true;
}

bool QtAsker::colour(QWidget* owner, QColor& colour) {
  handKeysBetweenWindows();
  const QColor c = QColorDialog::getColor(colour, owner);
  if (!c.isValid()) return false;
  colour = c;
  return true;
}

// Installs itself at once. Nested scripted askers restore correctly only when destroyed in the
// reverse order of their construction.
ScriptedAsker::ScriptedAsker() { previous_ = setAsker(this); }
ScriptedAsker::~ScriptedAsker() { setAsker(previous_); }

// Each answer call appends one reply, which the next question of any kind takes, whatever kind the
// reply was meant for. Fields not set keep the Reply defaults.
ScriptedAsker& ScriptedAsker::answer(int code) {
  Reply r;
  r.code = code;
  replies_.push_back(r);
  return *this;
}
ScriptedAsker& ScriptedAsker::answerDialog(std::function<int(QDialog&)> act) {
  Reply r;
  r.act = std::move(act);
  replies_.push_back(r);
  return *this;
}
ScriptedAsker& ScriptedAsker::answerText(const QString& path) {
  Reply r;
  r.text = path;
  replies_.push_back(r);
  return *this;
}
ScriptedAsker& ScriptedAsker::answerFont(const QFont& f, const QColor& c) {
  Reply r;
  r.font = f;
  r.colour = c;
  replies_.push_back(r);
  return *this;
}
// A message gets Cancel, a dialog gets 0 (its code is not Ok), and the common dialogs report
// cancelled.
ScriptedAsker& ScriptedAsker::cancel() {
  Reply r;
  r.code = Cancel;
  r.accepted = false;
  replies_.push_back(r);
  return *this;
}

// An empty queue counts the question in `unanswered` and leaves `r` as it was.
bool ScriptedAsker::next(Reply& r) {
  if (replies_.empty()) {
    ++unanswered;
    return false;
  }
  r = replies_.front();
  replies_.pop_front();
  return true;
}

int ScriptedAsker::message(const Message& m) {
  asked.push_back({"message", m.caption, m.text, m.icon, m.buttons});
  Reply r;
  return next(r) ? r.code : Closed;
}

// A reply's `act`, when set, drives the dialog and gives the result; otherwise the result is 1
// only when the code is Ok.
int ScriptedAsker::dialog(QDialog& d) {
  asked.push_back({"dialog", d.windowTitle(), QString(), Icon::None, Buttons::Ok});
  Reply r;
  if (!next(r)) return 0;
  if (r.act) return r.act(d);
  return r.code == Ok ? 1 : 0;
}

FileAnswer ScriptedAsker::file(const FileQuestion& q) {
  // The filter is recorded as the question's text.
  asked.push_back({"file", q.caption, q.filter, Icon::None, Buttons::Ok});
  Reply r;
  if (!next(r) || !r.accepted) return {};
  return FileAnswer{r.text, false};
}

QString ScriptedAsker::folder(QWidget*, const QString& caption, const QString& start) {
  asked.push_back({"folder", caption, start, Icon::None, Buttons::Ok});
  Reply r;
  if (!next(r) || !r.accepted) return {};
  return r.text;
}

// A reply queued by answer() or answerText() counts as accepted here and gives a default QFont and
// an invalid QColor.
bool ScriptedAsker::font(QWidget*, QFont& font, QColor& colour) {
  asked.push_back({"font", QString(), font.family(), Icon::None, Buttons::Ok});
  Reply r;
  if (!next(r) || !r.accepted) return false;
  font = r.font;
  colour = r.colour;
  return true;
}

bool ScriptedAsker::colour(QWidget*, QColor& colour) {
  asked.push_back({"colour", QString(), colour.name(), Icon::None, Buttons::Ok});
  Reply r;
  if (!next(r) || !r.accepted) return false;
  colour = r.colour;
  return true;
}

}  // namespace gui
