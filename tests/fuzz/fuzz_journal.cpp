// libFuzzer target: the repair of an interrupted replacement on a folder from outside (a
// backup folder on a stick), its journal and the files beside it all fuzzed. The repair
// finishes, undoes or refuses without a fault, answered offscreen, and touches nothing but
// the folder.
#include <QApplication>
#include <cstddef>
#include <cstdint>

#include "files/datafolder.h"
#include "fuzz/fuzzfolder.h"
#include "gui/ask.h"
#include "shell/replacementset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzfolder::Sandbox sandbox({QStringLiteral("data"), QStringLiteral("set")});
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_journal";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  sandbox.fill(QStringLiteral("data"), {});
  sandbox.fill(QStringLiteral("set"), fuzzfolder::unpack(input));
  files::setDataFolder(sandbox.folder(QStringLiteral("data")));
  {
    gui::ScriptedAsker asker;  // every question closed, as a user who reads and closes it
    (void)shell::REPAIRREPLACEMENTS(nullptr, sandbox.folder(QStringLiteral("set")));
  }
  sandbox.check();
  return 0;
}
