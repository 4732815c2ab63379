// Writes the fuzz targets' seeds (seeds/<target>/) from files the program itself writes: a
// table with its memo file and index, the folders of a replacement stopped before each of its
// renames, a backup folder with its list, RTF as the editor saves it, and BMP as the picture
// library saves it. PCX has no writer here: its seeds are files laid out byte by byte.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

#include "db/table.h"
#include "files/datafolder.h"
#include "files/workfile.h"
#include "fuzz/fuzzfolder.h"
#include "gui/ask.h"
#include "imagelib/imagelib.h"
#include "platform/imagelib/imagefixtures.h"
#include "richtext/rtf.h"
#include "shell/backup.h"
#include "shell/replacementset.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"

namespace {

QString out;
int written = 0;

void seed(const QString& target, const QString& name, const QByteArray& bytes) {
  const QString dir = out + QLatin1Char('/') + target;
  QDir().mkpath(dir);
  QFile f(dir + QLatin1Char('/') + name);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "makeseeds: %s cannot be written\n", qPrintable(f.fileName()));
    std::exit(1);
  }
  ++written;
}

QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of `folder` as one input; one whose bytes would split it is a fault of this tool.
QByteArray folderInput(const QString& folder) {
  fuzzfolder::Files files;
  for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    // A run's work files name its process, and any start sweeps them: a seed holds the rest.
    if (!fuzzfolder::plainName(n) || files::isWorkFileName(n)) continue;
    files.emplace_back(n, read(QDir(folder).filePath(n)));
  }
  const QByteArray input = fuzzfolder::pack(files);
  if (fuzzfolder::unpack(input).size() != files.size()) {
    std::fprintf(stderr, "makeseeds: %s does not pack\n", qPrintable(folder));
    std::exit(1);
  }
  return input;
}

void tables() {
  QTemporaryDir tmp;
  files::setDataFolder(tmp.path());
  const QString t = tmp.filePath(QStringLiteral("t.dbf"));
  db::Table::create(t, {{QStringLiteral("NAME"), 'C', 12, 0}, {QStringLiteral("QTY"), 'N', 6, 2},
                        {QStringLiteral("OK"), 'L', 1, 0}, {QStringLiteral("WHEN"), 'D', 8, 0},
                        {QStringLiteral("NOTE"), 'M', 10, 0}});
  {
    db::Table table;
    table.open(t, false);
    const char* names[] = {"Ann", "Ben", "Cy"};
    for (int i = 0; i < 3; ++i) {
      table.append();
      table.put(QStringLiteral("NAME"), QString::fromLatin1(names[i]));
      table.put(QStringLiteral("QTY"), 1.25 * i);
      table.put(QStringLiteral("OK"), i % 2 == 0);
      table.put(QStringLiteral("WHEN"), QDate(2024, 1 + i, 9));
      table.put(QStringLiteral("NOTE"), QStringLiteral("note %1 caf\u00e9").arg(i));
    }
    table.goTo(2);
    table.deleteRecord();
    table.commit();
    table.createIndex(tmp.filePath(QStringLiteral("t.ntx")), QStringLiteral("NAME"));
  }
  seed(QStringLiteral("table"), QStringLiteral("memo-and-index"), folderInput(tmp.path()));
  QFile::remove(tmp.filePath(QStringLiteral("t.ntx")));
  QFile::remove(tmp.filePath(QStringLiteral("t.dbt")));
  QFile::remove(t);
  db::Table::create(t, {{QStringLiteral("LPMFEDGE"), 'L', 1, 0}, {QStringLiteral("NETPATH"), 'C', 80, 0}});
  {
    db::Table table;
    table.open(t, false);
    table.append();
    table.put(QStringLiteral("LPMFEDGE"), true);
    table.put(QStringLiteral("NETPATH"), QStringLiteral("\\\\server\\share\\"));
    table.commit();
  }
  seed(QStringLiteral("table"), QStringLiteral("plain"), folderInput(tmp.path()));
}

// The folder of a replacement as it stands before each of its renames, and as it stands when
// its journal was not removed: what a run killed at that point leaves.
void journals() {
  QTemporaryDir tmp;
  files::setDataFolder(tmp.path());
  const QString set = tmp.filePath(QStringLiteral("set"));
  QDir().mkpath(set);
  for (const char* n : {"layout.dbf", "layout.dbt", "old.dbf"}) {
    QFile f(set + QLatin1Char('/') + QLatin1String(n));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray("previous ") + n);
  }
  int stops = 0;
  shell::setFailureInjection([&](const QString& step) {
    if (step.startsWith(QLatin1String("rename ")))
      seed(QStringLiteral("journal"), QStringLiteral("stopped-%1").arg(++stops), folderInput(set));
    return step == QLatin1String("remove journal");
  });
  shell::ReplacementSet s;
  s.write("new layouts", set + QStringLiteral("/layout.dbf"));
  s.write("new memos", set + QStringLiteral("/layout.dbt"));
  s.eraseAfter(set + QStringLiteral("/old.dbf"));
  s.commit();
  shell::setFailureInjection({});
  seed(QStringLiteral("journal"), QStringLiteral("journal-left"), folderInput(set));
}

// A backup folder as Backup writes it, and as a backup stopped before its first rename leaves it.
void backups() {
  QTemporaryDir tmp;
  const QString data = tmp.filePath(QStringLiteral("data")), backup = tmp.filePath(QStringLiteral("backup"));
  QDir().mkpath(data);
  QDir().mkpath(backup);
  files::setDataFolder(data);
  shell::APP app;
  shell::STANDARDSHELLWINDOW* window = nullptr;
  {
    gui::ScriptedAsker startUp;
    window = new shell::STANDARDSHELLWINDOW(&app);
  }
  for (const char* n : {"formats.dbf", "layout.dbf", "layout.dbt", "bsets.dbt"}) {
    QFile f(data + QLatin1Char('/') + QLatin1String(n));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray("the user's ") + n);
  }
  const auto backUp = [&] {
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) {
      d.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON2"))->click();
      return dynamic_cast<shell::DLGBACKUP&>(d).RESULT();
    });
    asker.answerText(backup).answer(gui::Ok);
    window->SAVEDATAFILES();
  };
  backUp();
  seed(QStringLiteral("backuplist"), QStringLiteral("whole"), folderInput(backup));
  bool once = false;
  shell::setFailureInjection([&](const QString& step) {
    if (step.startsWith(QLatin1String("rename ")) && !once) {
      once = true;
      seed(QStringLiteral("backuplist"), QStringLiteral("stopped"), folderInput(backup));
    }
    return false;
  });
  backUp();
  shell::setFailureInjection({});
  delete window;
}

void rtf() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(QColor(200, 0, 0));
  c.insertText(QStringLiteral("Plain text, "));
  c.insertText(QStringLiteral("bold and red"), bold);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.insertBlock(centred);
  QTextCharFormat font;
  font.setFontFamilies({QStringLiteral("Liberation Serif")});
  font.setFontPointSize(14);
  font.setFontItalic(true);
  c.insertText(QStringLiteral("Caf\u00e9 \u20ac 12 \u2013 centred"), font);
  seed(QStringLiteral("rtf"), QStringLiteral("styled"), richedit::writeRtf(doc));
}

void pictures() {
  QTemporaryDir tmp;
  for (int bits : {1, 8, 24}) {
    const imagelib::Handle h = imagelib::create(5, 3, bits);
    const QString file = tmp.filePath(QStringLiteral("p.bmp"));
    imagelib::save(h, file, 0);
    imagelib::deleteImage(h);
    // The target reads its input as a packed DIB and after "BM".
    seed(QStringLiteral("bmp"), QStringLiteral("bits%1").arg(bits), read(file).mid(2));
  }
  seed(QStringLiteral("pcx"), QStringLiteral("mono"),
       fixtures::pcxFile(9, 3, 1, 1, 2, [](int y, int) { return QByteArray(2, char(0x5A ^ y)); }));
  seed(QStringLiteral("pcx"), QStringLiteral("palette256"),
       fixtures::pcxFile(4, 3, 8, 1, 4, [](int y, int) { return QByteArray("\x01\x02\x02\xC7").left(4 - y % 2); }, {},
                         {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0)}));
  seed(QStringLiteral("pcx"), QStringLiteral("rgb-planes"),
       fixtures::pcxFile(4, 2, 8, 3, 4, [](int y, int p) { return QByteArray(4, char(40 * p + y)); }));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_makeseeds <seeds folder>\n");
    return 2;
  }
  out = QString::fromLocal8Bit(argv[1]);
  tables();
  journals();
  backups();
  rtf();
  pictures();
  std::printf("makeseeds: %d seeds written in %s\n", written, argv[1]);
  return 0;
}
