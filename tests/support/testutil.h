#pragma once
// Small helpers shared by the tests.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "db/writeattempt.h"
#include "support/programrun.h"

class QImage;
class QWidget;

namespace testutil {

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// Writes `bytes` over the start of the file `path` where it is (the same file, as long as it
// was when `bytes` are as long) and sets its last change back to what it was: what a file's
// identity and date cannot tell. FALSE when it cannot.
bool rewriteInPlace(const QString& path, const QByteArray& bytes);
// A 24-bit BMP file of w x h black pixels whose rows are a hole in the file, so a
// picture of any size costs no time or disk.
bool writeBlankBmp(const QString& path, int w, int h);


// A program stopped at a write: runs the test `test` of this executable in a process of its
// own with the environment variable `variable` set to `value`. TRUE when it ran to its end,
// FALSE when it was killed; anything else fails the calling test.
bool runChildUntilKilled(const char* test, const char* variable, const QString& value);
// The engine's write-fault hook for such a child: kills this process at its `n`-th write
// to the disk (from 0; a value stored into the record buffer is no write).
std::function<bool(const db::WriteAttempt&)> killAtWrite(int n);

// What the manual window shows after a help command: the headings of its section, from the
// manual's title down, the page (1-based), and whether that page, read by pdftotext rather
// than by the window, holds the section's heading. An empty path: no window shows.
// `headingAt` is where the heading's top stands in the page view, as a share of the view's
// height, found from the view's pixels (see helpViewShows); -1 where the view does not show
// the heading's page.
struct HelpShown {
  QStringList path;
  int page = 0;
  bool headingOnPage = false;
  double headingAt = -1;
  // The heading's top lies within the top quarter of the view.
  bool headingAtTop() const { return headingAt >= 0 && headingAt <= 0.25; }
};
HelpShown helpShown();
// Closes the manual window, so the next help command is seen afresh.
void closeHelp();

// Where the manual window's page view shows page `page` (0-based), found from its pixels alone:
// the view is grabbed, the page's width read off where the view's ground ends, and the page,
// drawn afresh at that width by the PDF library, matched row for row against the grab.
// `matched` is false where the view shows no part of that page. `changed` is the box, in the
// view, of pixels that differ from the page (a mark drawn over it).
struct HelpViewShows {
  bool matched = false;
  int top = 0, left = 0;  // the page's top-left corner in the view
  double scale = 0;       // pixels a point
  QSize view;             // the view's size
  QRect changed;
};
HelpViewShows helpViewShows(QWidget* helpWindow, int page);

// A run killed at a write: runs `body` in a child process of this one whose files may not grow
// past `bytes`, killed by SIGKILL at the write that crosses that limit, as a kill would stop it
// there. TRUE when the child died so; FALSE when it ran to its end or ended any other way.
bool killedAtFileSize(qint64 bytes, const std::function<void()>& body);

// A full disk for the life of the object: no file of this process can grow past `bytes`
// (RLIMIT_FSIZE, with SIGXFSZ ignored so the write fails with EFBIG instead of ending the
// process). A write that crosses the limit writes what fits, as a filling disk does.
class FullDisk {
 public:
  explicit FullDisk(qint64 bytes);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  unsigned long long previous_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

// What this process has done since the object was made, as the kernel counts it: the CPU time
// of all its threads and the bytes its reads took in. A test bounds a job by these and never by
// the wall clock, which on a shared machine says more about the other work on it than this job.
class WorkDone {
 public:
  WorkDone();
  qint64 cpuMs() const;
  qint64 bytesRead() const;

 private:
  qint64 cpuStart_ = 0;
  qint64 readStart_ = 0;
};

// Types `text` into `w` key by key, as a keyboard with those letters would.
void typeText(QWidget* w, const QString& text);

// Closes window `w` (through its frame when it has one) as a user who answers "No" when asked
// whether to save; true when it closed. The question, if any, is answered apart from what the
// test scripted.
bool closeDiscarding(QWidget* w);

// The first and last columns of `picture` that hold ink: a pixel far from the first pixel of
// its row, which is taken for the ground (a ground may shade from top to bottom); {-1, -1}
// for a blank picture. What a user sees of a text drawn there runs between them.
std::pair<int, int> inkColumns(const QImage& picture);

// The orange pixels of the screen's mark that a text block holds more than it shows; a text's
// ink, drawn darker, never counts.
int holdsMoreMarkPixels(const QImage& image);

// What a run of a program that may end itself did: every question it asked, in order
// ("caption / text" for a message box, "dialog / title" for a dialog), whether `body`
// came back, and the exit code (-1 for a signal or a run that did not end in 60 s).
struct ChildRun {
  QStringList asked;
  bool returned = false;
  int exitCode = -1;
};
// Runs `body` in a child process of this one, with the questions answered by the asker
// installed here; the child ends when `body` returns, or sooner when the program ends itself.
ChildRun runInChild(const std::function<void()>& body);
// Runs `job` in a child process of this one and returns the text it returned: "the child hangs"
// when it has said nothing for `deadlineMs` (it is killed then), "the child died" when it ended
// otherwise than by returning. A job that may hang on a file bounds the test so.
QString textFromChild(const std::function<QString()>& job, int deadlineMs = 60000);

// Debian's interpreter, which sees python3-dbfread and python3-dbf.
inline QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

}  // namespace testutil
