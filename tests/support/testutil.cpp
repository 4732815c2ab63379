/*
 * Helpers for tests that check files, processes and the help window. Children are forked and
 * report back through a pipe: runInChild collects each question the program asks plus a closing
 * marker, and textFromChild collects a produced text; both go through forkAndRead, which kills a
 * child that stays silent. helpShown finds which part of the manual the help window shows. It
 * walks the manual's outline to the heading, finds the heading's top with headingTop, and locates
 * the page on screen with helpViewShows, which compares a screenshot with a reference rendering
 * from referencePages and drawnPage. Those three functions keep static caches for the whole
 * process.
 */
#include "support/testutil.h"

#include "gui/ask.h"
#include "gui/helppages.h"
#include "gui/helpwindow.h"
#include "support/pdfwords.h"
#include "support/testpaths.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <cmath>
#include <vector>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <QDialog>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <ctime>
#include <unistd.h>

namespace testutil {

// SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of ending the
// process; only the soft limit is changed and saved, and the hard limit stays as it was.
FullDisk::FullDisk(qint64 bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  previous_ = limit.rlim_cur;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Puts back the soft limit saved by the constructor, then the earlier SIGXFSZ handler.
FullDisk::~FullDisk() {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previous_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler_);
}

namespace {

// CPU time of all the process's threads together, in nanoseconds.
qint64 cpuNs() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// What the process's reads have taken in (its "rchar"); -1 where the kernel does not say.
qint64 readSoFar() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  // A line such as "rchar: 12345" gives " 12345" after its first six bytes, and 12345 once
  // trimmed.
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

}  // namespace

// Both baselines are taken here, so a WorkDone measures from the moment it was made.
WorkDone::WorkDone() : cpuStart_(cpuNs()), readStart_(readSoFar()) {}

// Truncated to whole milliseconds: 2,500,000 ns gives 2.
qint64 WorkDone::cpuMs() const { return (cpuNs() - cpuStart_) / 1000000; }

qint64 WorkDone::bytesRead() const {
  const qint64 now = readSoFar();
  // -1 if either reading failed, so a missing /proc/self/io never yields a made-up difference.
  return now < 0 || readStart_ < 0 ? -1 : now - readStart_;
}

// In the child, crossing the size limit raises SIGXFSZ, and its handler turns that into SIGKILL.
// The function returns true only for a child killed that way; a body that returns reaches _exit(0)
// and gives false.
bool killedAtFileSize(qint64 bytes, const std::function<void()>& body) {
  std::fflush(nullptr);  // nothing buffered here is written twice
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Both the soft and the hard limit are set, so the body cannot raise the limit again.
    std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
    const rlimit size{rlim_t(bytes), rlim_t(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &size);
    body();
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

namespace {
// Writes each question to `fd` as it is asked, then lets the asker below answer it.
class ReportingAsker : public gui::Asker {
 public:
  // Installs itself as the asker and keeps the one it replaced, which still gives the answers.
  explicit ReportingAsker(int fd) : fd_(fd), below_(&gui::asker()) { gui::setAsker(this); }
  int message(const gui::Message& m) override {
    report(m.caption + QStringLiteral(" / ") + m.text);
    return below_->message(m);
  }
  int dialog(QDialog& d) override {
    report(QStringLiteral("dialog / ") + d.windowTitle());
    return below_->dialog(d);
  }
  gui::FileAnswer file(const gui::FileQuestion& q) override {
    report(QStringLiteral("file / ") + q.caption);
    return below_->file(q);
  }
  QString folder(QWidget* owner, const QString& caption, const QString& start) override {
    report(QStringLiteral("folder / ") + caption);
    return below_->folder(owner, caption, start);
  }
  // Font and colour questions are passed on without being reported.
  bool font(QWidget* owner, QFont& f, QColor& c) override { return below_->font(owner, f, c); }
  bool colour(QWidget* owner, QColor& c) override { return below_->colour(owner, c); }

 private:
  void report(QString line) {
    // Newlines are folded to spaces so that each question stays one line for runInChild's split.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = line.toUtf8() + '\n';
    (void)!::write(fd_, bytes.constData(), size_t(bytes.size()));
  }
  int fd_;
  gui::Asker* below_;
};
}  // namespace

namespace {
// What a child process wrote before it ended, and how it ended.
struct Forked {
  QByteArray out;
  int exitCode = -1;  // -1 for a signal
  bool hung = false;  // killed when it wrote nothing for the deadline
};

// Runs `body` in a child process of this one, given the write end of a pipe, and reads what it
// writes there until it ends; one that writes nothing for `deadlineMs` is killed.
Forked forkAndRead(const std::function<void(int fd)>& body, int deadlineMs) {
  Forked result;
  int pipeFds[2];
  // The poll deadline restarts after each read, so deadlineMs bounds a silence, not the whole run.
  if (::pipe(pipeFds) != 0) return result;
  std::fflush(nullptr);  // nothing buffered here is written twice
  const pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) {
    ::close(pipeFds[0]);
    // The body gets the write end; the parent closes its own copy below, so read sees end of file
    // once the child has exited.
    body(pipeFds[1]);
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  for (;;) {
    pollfd p{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, deadlineMs);
    if (ready < 0 && errno == EINTR) continue;
    // Zero means the deadline passed with nothing written; a poll error other than EINTR is
    // treated the same.
    if (ready <= 0) {
      result.hung = true;
      ::kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    // Zero is end of file: the child has closed the pipe, usually by ending.
    if (n <= 0) break;
    result.out.append(buffer, n);
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // exitCode stays -1 for a child ended by a signal, including one killed here.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
}  // namespace

ChildRun runInChild(const std::function<void()>& body) {
  // The marker, 10 bytes ("\x01", "returned", "\n"), is written only when body comes back. A child
  // that exits or is killed inside body leaves returned false, and every other non-empty line is a
  // reported question.
  const Forked run = forkAndRead(
      [&](int fd) {
        ReportingAsker reporting(fd);
        body();
        (void)!::write(fd, "\x01returned\n", 10);
      },
      60000);
  ChildRun result;
  result.exitCode = run.exitCode;
  for (const QByteArray& line : run.out.split('\n')) {
    if (line == "\x01returned") result.returned = true;
    else if (!line.isEmpty()) result.asked << QString::fromUtf8(line);
  }
  return result;
}

QString textFromChild(const std::function<QString()>& job, int deadlineMs) {
  const Forked run = forkAndRead(
      [&](int fd) {
        const QByteArray text = job().toUtf8();
        // Loops because one write may take only part of a long text.
        for (qsizetype done = 0; done < text.size();) {
          const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
          if (n <= 0) break;
          done += n;
        }
      },
      deadlineMs);
  // Fixed texts stand in for the result, so a test comparing the text fails with a readable
  // reason.
  if (run.hung) return QStringLiteral("the child hangs");
  if (run.exitCode != 0) return QStringLiteral("the child died");
  return QString::fromUtf8(run.out);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

bool rewriteInPlace(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  // Opens without truncating and refuses a symbolic link; pwrite at offset 0 leaves any bytes past
  // the new content in place.
  const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat was {}, now {};
  const bool written = fd >= 0 && ::fstat(fd, &was) == 0 &&
                       ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
  if (fd >= 0) ::close(fd);
  // The times read before the write are restored afterwards. True only if the file keeps its inode
  // and its modification time matches the old one to the nanosecond.
  const timespec times[2] = {was.st_atim, was.st_mtim};
  return written && ::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::stat(name.constData(), &now) == 0 && now.st_ino == was.st_ino &&
         now.st_mtim.tv_sec == was.st_mtim.tv_sec && now.st_mtim.tv_nsec == was.st_mtim.tv_nsec;
}

bool writeBlankBmp(const QString& path, int w, int h) {
  // Each 24-bit row is padded to a multiple of 4 bytes: w = 5 gives 15 bytes, rounded to 18.
  const qint64 row = (qint64(w) * 3 + 3) / 4 * 4;
  // A 14-byte file header followed by a 40-byte info header; compression and the remaining fields
  // stay zero.
  QByteArray header(54, '\0');
  auto put32 = [&header](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  header[0] = 'B';
  header[1] = 'M';
  // Size fields are capped at 0xFFFFFFFF so that very large pictures do not wrap around.
  put32(2, quint32(std::min<qint64>(54 + row * h, 0xFFFFFFFF)));
  put32(10, 54);
  put32(14, 40);
  put32(18, quint32(w));
  put32(22, quint32(h));
  header[26] = 1;
  header[28] = 24;
  put32(34, quint32(std::min<qint64>(row * h, 0xFFFFFFFF)));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(header) != header.size()) return false;
  // resize fills the pixel data with zero bytes without writing it out row by row.
  return f.resize(54 + row * h);
}

bool runChildUntilKilled(const char* test, const char* variable, const QString& value) {
  qputenv(variable, value.toLocal8Bit());
  // Runs this same executable, limited to one case, with the variable set for that case.
  const ProcessResult r = run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
  qunsetenv(variable);
  // -1, a child killed by a signal or by the timeout in run, is expected as well as 0; any other
  // code prints the child's output.
  EXPECT_TRUE(r.exitCode == 0 || r.exitCode == -1) << r.out.constData() << r.err.constData();
  return r.exitCode == 0;
}

// Counts the writes that are not field writes from 0, and kills this process at number n: with n =
// 0, at the first one. The callback itself always returns false.
std::function<bool(const db::WriteAttempt&)> killAtWrite(int n) {
  return [n, writes = 0](const db::WriteAttempt& w) mutable {
    if (w.kind != db::WriteKind::Field && writes++ == n) ::kill(::getpid(), SIGKILL);
    return false;
  };
}

namespace {

// The manual's pages as the PDF library reads them, apart from any window: pages of the help
// pages' own module, which reads each manual once for the process. One per file.
gui::HelpPages* referencePages(const QString& file) {
  // Resolved once per process; if the library or its symbol is missing, make is null and every
  // call returns nullptr. A failed load is not cached, so it is tried again on each call.
  static const auto make = reinterpret_cast<gui::MakeHelpPages>(
      QLibrary(testpaths::build("/bin/stnhelppages")).resolve(gui::kMakeHelpPages));
  static QObject* const keeper = new QObject;  // never deleted: its widgets would outlive the application
  static QHash<QString, gui::HelpPages*> loaded;
  if (const auto it = loaded.constFind(file); it != loaded.constEnd()) return *it;
  gui::HelpPages* pages = make ? make(keeper) : nullptr;
  if (!pages || !pages->load(file)) return nullptr;
  loaded.insert(file, pages);
  return pages;
}

// Page `page` drawn at `size`, on white paper as a viewer shows it.
QImage drawnPage(gui::HelpPages& pages, const QString& file, int page, QSize size) {
  // Keyed by file, page and size, because each height tried by helpViewShows is a separate
  // rendering.
  static QHash<QString, QImage> drawn;
  const QString key = QStringLiteral("%1 %2 %3x%4").arg(file).arg(page).arg(size.width()).arg(size.height());
  if (auto it = drawn.constFind(key); it != drawn.constEnd()) return *it;
  QImage out(size, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, pages.render(page, size));
  drawn.insert(key, out);
  return out;
}

bool dark(QRgb p) { return qGray(p) < 160; }

bool samePixel(QRgb a, QRgb b) {
  // Allows up to 8 steps per channel, so small shading differences between the two renderings
  // still count as the same pixel.
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The heading's top on its page (points), from the words pdftotext finds: the line of the
// heading's words nearest the outline's place for it.
double headingTop(const QString& file, int page, const QString& heading, double near) {
  static QString read;
  static std::vector<PdfPage> words;
  // Only the last file read is kept; alternating between files reads each one again.
  if (read != file) {
    words = pdfWords(file);
    read = file;
  }
  if (page < 0 || page >= int(words.size())) return -1;
  const QStringList want = heading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const std::vector<PdfWord>& on = words[size_t(page)].words;
  double best = -1;
  // A match is a run of consecutive words equal to the heading's words, each within 2 points of
  // the first word's top. The match nearest near wins, and one more than 30 points away is
  // rejected.
  for (size_t i = 0; i + size_t(want.size()) <= on.size(); ++i) {
    bool line = true;
    for (qsizetype k = 0; k < want.size() && line; ++k)
      line = on[i + size_t(k)].text == want[k] && std::abs(on[i + size_t(k)].yMin - on[i].yMin) < 2;
    if (line && (best < 0 || std::abs(on[i].yMin - near) < std::abs(best - near))) best = on[i].yMin;
  }
  return best >= 0 && std::abs(best - near) < 30 ? best : -1;
}

}  // namespace

HelpViewShows helpViewShows(QWidget* helpWindow, int page) {
  HelpViewShows out;
  auto* window = qobject_cast<gui::HelpWindow*>(helpWindow);
  auto* view = window ? window->findChild<QAbstractScrollArea*>(QStringLiteral("Pages")) : nullptr;
  gui::HelpPages* pages = window ? referencePages(window->file()) : nullptr;
  if (!view || !pages || page < 0 || page >= pages->pageCount()) return out;
  // Lets pending paint events run, so the grab shows the view's current state.
  QApplication::processEvents();
  const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  out.view = shot.size();
  // The page spans the columns where the view's ground is not seen from top to bottom.
  const QRgb ground = view->viewport()->palette().color(QPalette::Dark).rgb();
  // Rows read straight from the pixels: a call per pixel costs seconds under the sanitizers.
  const auto shotAt = [&shot](int x, int y) { return reinterpret_cast<const QRgb*>(shot.constScanLine(y))[x]; };
  // x0 and x1 are the first and last columns that hold any pixel unlike the view's background
  // colour.
  int x0 = -1, x1 = -1;
  for (int x = 0; x < shot.width(); ++x)
    for (int y = 0; y < shot.height(); ++y)
      if (!samePixel(shotAt(x, y), ground)) {
        if (x0 < 0) x0 = x;
        x1 = x;
        break;
      }
  if (x0 < 0) return out;
  const QSizeF points = pages->pagePointSize(page);
  const int width = x1 - x0 + 1;
  // Pixels per point: a 612-point page shown 306 pixels wide gives 0.5.
  const double scale = width / points.width();
  std::vector<int> seen(size_t(shot.height()));
  for (int y = 0; y < shot.height(); ++y)
    for (int x = x0; x <= x1; ++x) seen[size_t(y)] += dark(shotAt(x, y));
  // The page's height in the view may round either way.
  for (int dh : {0, -1, 1}) {
    const QSize size(width, int(std::lround(points.height() * scale)) + dh);
    const QImage drawn = drawnPage(*pages, window->file(), page, size);
    const auto drawnAt = [&drawn](int x, int y) { return reinterpret_cast<const QRgb*>(drawn.constScanLine(y))[x]; };
    std::vector<int> ink(size_t(drawn.height()));
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < width; ++x) ink[size_t(y)] += dark(drawnAt(x, y));
    // Offsets whose rows hold the same amount of ink come first; the first whose pixels agree
    // (but for a mark) is where the page stands.
    std::vector<std::pair<double, int>> offsets;
    // The rendering slides from nearly all above the view to nearly all below it. An offset needs
    // at least 40 overlapping rows, 3 of them with ink, and is scored by the mean difference in
    // dark pixels per row.
    for (int top = -drawn.height() + 1; top < shot.height(); ++top) {
      const int from = std::max(0, top), to = std::min(shot.height(), top + drawn.height());
      if (to - from < 40) continue;
      int inked = 0;
      long differ = 0;
      for (int y = from; y < to; ++y) {
        inked += ink[size_t(y - top)] > 0;
        differ += std::abs(seen[size_t(y)] - ink[size_t(y - top)]);
      }
      if (inked >= 3) offsets.push_back({double(differ) / (to - from), top});
    }
    std::sort(offsets.begin(), offsets.end());
    // Only the five best-scoring offsets are compared pixel by pixel.
    for (size_t n = 0; n < std::min<size_t>(offsets.size(), 5); ++n) {
      const int top = offsets[n].second;
      const int from = std::max(0, top), to = std::min(shot.height(), top + drawn.height());
      long compared = 0, differ = 0;
      QRect changed;
      for (int y = from; y < to; ++y)
        for (int x = 0; x < width; ++x, ++compared)
          if (!samePixel(shotAt(x0 + x, y), drawnAt(x, y - top))) {
            ++differ;
            changed |= QRect(x0 + x, y, 1, 1);
          }
      // Rejected if more than one pixel in 50 differs; changed is the bounding box of the pixels
      // that differ.
      if (differ * 50 > compared) continue;
      out.matched = true;
      out.top = top;
      out.left = x0;
      out.scale = scale;
      out.changed = changed;
      return out;
    }
  }
  return out;
}

HelpShown helpShown() {
  HelpShown out;
  gui::HelpWindow* w = gui::HelpWindow::instance(false);
  if (!w || !w->isVisible()) return out;
  out.path = w->currentPath();
  // Pages are reported counting from 1.
  out.page = w->currentPage() + 1;
  if (out.path.isEmpty()) return out;
  const QString page = QString::number(out.page);
  const ProcessResult text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), page, QStringLiteral("-l"), page,
                                                              QStringLiteral("-layout"), w->file(), QStringLiteral("-")});
  // Checks whether any line of that page, as pdftotext lays it out, equals the section's own
  // title.
  for (const QByteArray& line : text.out.split('\n'))
    if (QString::fromUtf8(line).trimmed() == out.path.last()) out.headingOnPage = true;

  // The section's heading as the manual's own outline places it, then as the view shows it.
  gui::HelpPages* pages = referencePages(w->file());
  if (!pages) return out;
  const QAbstractItemModel* outline = pages->outline();
  QModelIndex at;
  for (const QString& title : out.path) {
    QModelIndex next;
    // Each title of the path is looked for among the children of the previous match; a title that
    // is not found ends the search, and headingAt stays unset.
    for (int row = 0; row < outline->rowCount(at) && !next.isValid(); ++row)
      if (outline->index(row, 0, at).data(pages->titleRole()).toString() == title) next = outline->index(row, 0, at);
    if (!next.isValid()) return out;
    at = next;
  }
  const int headingPage = at.data(pages->pageRole()).toInt();
  const double top = headingTop(w->file(), headingPage, out.path.last(), at.data(pages->locationRole()).toPointF().y());
  const HelpViewShows shows = helpViewShows(w, headingPage);
  if (top < 0 || !shows.matched) return out;
  // The heading's top in points becomes a view row. headingAt is that row as a fraction of the
  // view's height, set only when the row falls inside the view.
  const double y = shows.top + top * shows.scale;
  if (y >= 0 && y < shows.view.height()) out.headingAt = y / shows.view.height();
  return out;
}

void closeHelp() {
  if (gui::HelpWindow* w = gui::HelpWindow::instance(false)) delete w;
}

// Types `text` key by key, as a keyboard with those letters would.
void typeText(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate pair is sent as one key, so a character outside the Basic Multilingual Plane
    // arrives whole.
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
    QApplication::sendEvent(w, &release);
    i += n - 1;
  }
}

bool closeDiscarding(QWidget* w) {
  // Any question asked while closing is answered No. The scripted answer lasts only until this
  // function returns.
  gui::ScriptedAsker declining;  // installed for this close only
  declining.answer(gui::No);
  auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  // A widget inside an MDI frame is closed through the frame.
  return frame ? frame->close() : w->close();
}

int holdsMoreMarkPixels(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = rgb.pixel(x, y);
      // Counts pixels with red above 200, green between 90 and 170 and blue below 60: (230, 120,
      // 30) counts, while (230, 200, 30) does not.
      n += qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 170 && qBlue(c) < 60;
    }
  return n;
}

std::pair<int, int> inkColumns(const QImage& picture) {
  int first = -1, last = -1;
  // Column 0 is the reference for each row: a pixel counts as ink when its grey level differs from
  // that row's first pixel by more than 60. The result is {-1, -1} if there is none.
  for (int x = 1; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (std::abs(qGray(picture.pixel(x, y)) - qGray(picture.pixel(0, y))) > 60) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

}  // namespace testutil
