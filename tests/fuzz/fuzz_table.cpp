// libFuzzer target: a table with its memo file and index, as a folder from outside may hold
// them (t.dbf, t.dbt, t.ntx). Whatever the bytes, the engine opens them or refuses them; what
// it opens is read in full, in record order and in the index's, sought by the index, and its
// first record written back, without a fault.
#include <cstddef>
#include <cstdint>

#include "db/table.h"
#include "files/datafolder.h"
#include "fuzz/fuzzfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzfolder::Sandbox sandbox({QStringLiteral("data")});
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  sandbox.fill(QStringLiteral("data"), fuzzfolder::unpack(input));
  const QString folder = sandbox.folder(QStringLiteral("data"));
  files::setDataFolder(folder);
  {
    db::Table t;
    if (t.open(folder + QStringLiteral("/t.dbf"), false)) {
      const auto readAll = [&t] {
        for (t.goTop(); !t.eof(); t.skip()) {
          for (int f = 0; f < t.fieldCount(); ++f) {
            (void)t.get(f);
            (void)t.raw(f);
          }
          (void)t.deleted();
        }
      };
      readAll();
      QString key;
      if (t.setIndex(folder + QStringLiteral("/t.ntx"))) {
        readAll();
        t.goTop();
        if (!t.eof() && t.fieldCount() > 0) key = t.raw(0);
        t.seek(key);
        t.seek(key.left(1), true);
      }
      // The first record written back field by field, each with what it read; close writes it
      // as commit does, without waiting for the disk each run.
      if (t.goTo(1) && !t.eof())
        for (int f = 0; f < t.fieldCount(); ++f) t.put(f, t.get(f));
      t.close();
    }
  }
  sandbox.check();
  return 0;
}
