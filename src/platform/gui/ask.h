#pragma once
// The one seam through which every question reaches the user.
//
// Message boxes, modal dialogs and the common dialogs (file, folder, font,
// colour, printer) are asked through asker(). The program installs QtAsker,
// which shows the real Qt dialog; a test installs a ScriptedAsker, which answers
// from a queue and records every question, so no test ever blocks.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QMessageBox;
class QWidget;

namespace gui {

enum class Icon { None, Information, Warning, Question, Error };

// The button sets of a message box.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// Answers, numbered as the original platform numbered them; Closed is the close box.
enum Answer : int { Closed = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
  QWidget* owner = nullptr;
  QString caption;
  QString text;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
};

struct FileQuestion {
  QWidget* owner = nullptr;
  QString caption;
  QString folder;    // start folder
  QString name;      // proposed file name
  QString filter;    // Qt filter text, e.g. "Tables (*.dbf)"
  bool save = false;
  bool confirmOverwrite = true;  // a save dialog asks before it names an existing file
};

struct FileAnswer {
  QString path;       // empty: cancelled
  bool readOnly = false;
};

class Asker {
 public:
  virtual ~Asker() = default;
  virtual int message(const Message& m) = 0;
  // Shows `dialog` modally and returns its result (1 confirmed, 0 cancelled).
  virtual int dialog(QDialog& dialog) = 0;
  virtual FileAnswer file(const FileQuestion& q) = 0;
  virtual QString folder(QWidget* owner, const QString& caption, const QString& start) = 0;
  // False when cancelled; `font` and `colour` are in and out.
  virtual bool font(QWidget* owner, QFont& font, QColor& colour) = 0;
  virtual bool colour(QWidget* owner, QColor& colour) = 0;
};

Asker& asker();
// Installs `a` (not owned) and returns the one it replaces; nullptr restores QtAsker.
Asker* setAsker(Asker* a);

// Shorthand for asker().message(...).
int messageBox(QWidget* owner, const QString& caption, const QString& text, Icon icon = Icon::Warning,
               Buttons buttons = Buttons::Ok);

// The message box QtAsker shows for `m`, wide enough for its title.
std::unique_ptr<QMessageBox> makeMessageBox(const Message& m);
// The width a window needs to show its whole title in the window manager's frame.
int titleWidth(const QWidget& window);

// The real dialogs.
class QtAsker : public Asker {
 public:
  int message(const Message& m) override;
  int dialog(QDialog& dialog) override;
  FileAnswer file(const FileQuestion& q) override;
  QString folder(QWidget* owner, const QString& caption, const QString& start) override;
  bool font(QWidget* owner, QFont& font, QColor& colour) override;
  bool colour(QWidget* owner, QColor& colour) override;
};

// Answers from a queue and records every question. An empty queue answers
// Closed / cancelled and counts the question in `unanswered`.
class ScriptedAsker : public Asker {
 public:
  struct Asked {
    QString kind;  // "message", "dialog", "file", "folder", "font", "colour"
    QString caption;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
  };
  struct Reply {
    int code = Ok;                                // message answer or dialog result
    std::function<int(QDialog&)> act;             // a dialog: drive it and return its result
    QString text;                                 // file or folder path
    QFont font;
    QColor colour;
    bool accepted = true;                         // font and colour dialogs
  };

  ScriptedAsker();   // installs itself
  ~ScriptedAsker() override;  // restores the asker it replaced

  ScriptedAsker& answer(int code);
  ScriptedAsker& answerDialog(std::function<int(QDialog&)> act);
  ScriptedAsker& answerText(const QString& path);
  ScriptedAsker& answerFont(const QFont& f, const QColor& c);
  ScriptedAsker& cancel();  // a cancelled common dialog

  std::vector<Asked> asked;
  int unanswered = 0;

  int message(const Message& m) override;
  int dialog(QDialog& dialog) override;
  FileAnswer file(const FileQuestion& q) override;
  QString folder(QWidget* owner, const QString& caption, const QString& start) override;
  bool font(QWidget* owner, QFont& font, QColor& colour) override;
  bool colour(QWidget* owner, QColor& colour) override;

 private:
  bool next(Reply& r);
  std::deque<Reply> replies_;
  Asker* previous_ = nullptr;
};

}  // namespace gui
