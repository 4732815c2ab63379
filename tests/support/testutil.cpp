#include "support/testutil.h"

#include "gui/ask.h"
#include "gui/helpwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <QProcess>
#include <QDialog>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

FullDisk::FullDisk(qint64 bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  previous_ = limit.rlim_cur;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk() {
  struct rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previous_);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previousHandler_);
}

namespace {
// Writes each question to `fd` as it is asked, then lets the asker below answer it.
class ReportingAsker : public gui::Asker {
 public:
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
  bool font(QWidget* owner, QFont& f, QColor& c) override { return below_->font(owner, f, c); }
  bool colour(QWidget* owner, QColor& c) override { return below_->colour(owner, c); }

 private:
  void report(QString line) {
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = line.toUtf8() + '\n';
    (void)!::write(fd_, bytes.constData(), size_t(bytes.size()));
  }
  int fd_;
  gui::Asker* below_;
};
}  // namespace

ChildRun runInChild(const std::function<void()>& body) {
  ChildRun result;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return result;
  std::fflush(nullptr);  // nothing buffered here is written twice
  const pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) {
    ::close(pipeFds[0]);
    ReportingAsker reporting(pipeFds[1]);
    body();
    (void)!::write(pipeFds[1], "\x01returned\n", 10);
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  QByteArray out;
  for (;;) {
    pollfd p{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, 60000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, n);
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  for (const QByteArray& line : out.split('\n')) {
    if (line == "\x01returned") result.returned = true;
    else if (!line.isEmpty()) result.asked << QString::fromUtf8(line);
  }
  return result;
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

bool writeBlankBmp(const QString& path, int w, int h) {
  const qint64 row = (qint64(w) * 3 + 3) / 4 * 4;
  QByteArray header(54, '\0');
  auto put32 = [&header](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  header[0] = 'B';
  header[1] = 'M';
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
  return f.resize(54 + row * h);
}

ProcessResult run(const QString& program, const QStringList& args, const QByteArray& input) {
  QProcess p;
  p.start(program, args);
  ProcessResult r;
  if (!p.waitForStarted(10000)) return r;
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

bool runChildUntilKilled(const char* test, const char* variable, const QString& value) {
  qputenv(variable, value.toLocal8Bit());
  const ProcessResult r = run(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
  qunsetenv(variable);
  EXPECT_TRUE(r.exitCode == 0 || r.exitCode == -1) << r.out.constData() << r.err.constData();
  return r.exitCode == 0;
}

std::function<bool(const db::WriteAttempt&)> killAtWrite(int n) {
  return [n, writes = 0](const db::WriteAttempt& w) mutable {
    if (w.kind != db::WriteKind::Field && writes++ == n) ::kill(::getpid(), SIGKILL);
    return false;
  };
}

HelpShown helpShown() {
  HelpShown out;
  gui::HelpWindow* w = gui::HelpWindow::instance(false);
  if (!w || !w->isVisible()) return out;
  out.path = w->currentPath();
  out.page = w->currentPage() + 1;
  if (out.path.isEmpty()) return out;
  const QString page = QString::number(out.page);
  const ProcessResult text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), page, QStringLiteral("-l"), page,
                                                              QStringLiteral("-layout"), w->file(), QStringLiteral("-")});
  for (const QByteArray& line : text.out.split('\n'))
    if (QString::fromUtf8(line).trimmed() == out.path.last()) out.headingOnPage = true;
  return out;
}

void closeHelp() {
  if (gui::HelpWindow* w = gui::HelpWindow::instance(false)) delete w;
}

// Types `text` key by key, as a keyboard with those letters would.
void typeText(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
    QApplication::sendEvent(w, &release);
    i += n - 1;
  }
}

bool closeDiscarding(QWidget* w) {
  gui::ScriptedAsker declining;  // installed for this close only
  declining.answer(gui::No);
  auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  return frame ? frame->close() : w->close();
}

}  // namespace testutil
