// libFuzzer target: Restore on a backup folder from outside, its list (backupset.txt), its
// journal and its files all fuzzed. Restore's check takes the set or refuses it without a
// fault, answered offscreen, and writes nothing but the data folder and the backup folder.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <cstddef>
#include <cstdint>

#include "files/datafolder.h"
#include "fuzz/fuzzfolder.h"
#include "gui/ask.h"
#include "shell/backup.h"
#include "shell/shellapp.h"
#include "shell/standardshellwindow.h"

namespace {
// The data folder a restore replaces files of: its three main files.
const fuzzfolder::Files kData{{QStringLiteral("formats.dbf"), "forms of the user"},
                              {QStringLiteral("layout.dbf"), "layouts of the user"},
                              {QStringLiteral("layout.dbt"), "memos of the user"}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzfolder::Sandbox sandbox({QStringLiteral("data"), QStringLiteral("backup")});
  static shell::STANDARDSHELLWINDOW* window = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_backuplist";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    sandbox.fill(QStringLiteral("data"), {});
    files::setDataFolder(sandbox.folder(QStringLiteral("data")));
    gui::ScriptedAsker startUp;  // an empty data folder: the start reports and goes on
    return new shell::STANDARDSHELLWINDOW(new shell::APP);
  }();
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  sandbox.fill(QStringLiteral("data"), kData);
  sandbox.fill(QStringLiteral("backup"), fuzzfolder::unpack(input));
  {
    // "Yes" to restoring, the backup folder, and every later question closed.
    gui::ScriptedAsker asker;
    asker.answerDialog([](QDialog& d) {
      d.findChild<QPushButton*>(QStringLiteral("PUSHBUTTON2"))->click();
      return dynamic_cast<shell::DLGBACKUP&>(d).RESULT();
    });
    asker.answerText(sandbox.folder(QStringLiteral("backup")));
    window->GETDATAFILES();
  }
  sandbox.check();
  return 0;
}
