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
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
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
