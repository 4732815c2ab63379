/*
 * Opens the default address table as a MAILDATA object. The constructor sets the file name, driver
 * and modes before INIT, then closes the table again if it opened but fails the address file test.
 * PREINIT takes the folder from the network path and, when asked, makes a missing file from the
 * template. DEFAULTADDRESSPATH finds the same location from the preferences alone.
 */
#include "merge/maildata.h"

#include "files/datafolder.h"
#include "layouts/netpath.h"
#include "merge/addressfiles.h"
#include "merge/addressrecord.h"

namespace merge {

MAILDATA::MAILDATA(std::optional<QString> file, std::optional<bool> shared, std::optional<bool> readOnly,
                   std::optional<QString> driver, bool makeMissing)
    : makeMissing_(makeMissing) {
  CDBFPATH.clear();
  CNAME = QString::fromLatin1(DEFAULTADDRESSFILE);
  XDRIVER = QStringLiteral("DBFNTX");
  LREADONLYMODE = false;
  LSHAREDMODE = true;
  NORDER = 0;
  reportOpenFailure = false;
  INIT(file, shared, readOnly, driver);
  // A table of other fields under an address file's name is refused, never written over.
  if (USED()) {
    const QString problem = ADDRESSFILEPROBLEM(TABLE());
    if (!problem.isEmpty()) {
      CLOSE();
      fail(QStringLiteral("open"), problem);
    }
  }
}

void MAILDATA::PREINIT() {
  CDBFPATH = layouts::GETNETPATH();
  // The template is copied into the network folder when one is set, else into the data folder; a
  // failure is only kept in makeError_.
  if (makeMissing_ && !files::exists(DEFAULTPATH()))
    MAKEADDRESSFILE(CNAME, TEMPLATEPATH(), &makeError_, CDBFPATH.isEmpty() ? files::dataFolder() : CDBFPATH);
}

std::vector<db::FieldDescEntry> MAILDATA::FIELDDESC() const {
  std::vector<db::FieldDescEntry> entries;
  for (const AddressField& f : ADDRESSFIELDS()) {
    const QString name = QString::fromLatin1(f.name);
    const db::HYPERLABEL label{name, QString::fromLatin1(f.caption), QString(), QStringLiteral("maildata_") + name};
    entries.push_back({name, name, std::make_shared<db::FIELDSPEC>(label, f.type, f.width, 0)});
  }
  return entries;
}

QString MAILDATA::DEFAULTPATH() const {
  return CDBFPATH.isEmpty() ? files::inDataFolder(CNAME) : files::resolve(CDBFPATH + CNAME);
}

QString DEFAULTADDRESSPATH() {
  const QString net = layouts::GETNETPATH();
  const QString name = QString::fromLatin1(DEFAULTADDRESSFILE);
  return net.isEmpty() ? files::inDataFolder(name) : files::resolve(net + name);
}

}  // namespace merge
