#pragma once
// LAYOUTS: the data server of the layouts table "layout.dbf" (memo file
// "layout.dbt"): one record per saved layout, 92 fields, 3,882-byte records.
//
// Every construction decides afresh whether the table comes from the network
// data folder or from the data folder (GETNETPATH). A layout is found by its
// key (format id, layout name, both trimmed, case counting). A save locks the
// record it writes first, so it never overwrites a layout that another window
// or workstation holds.

#include "db/dbserver.h"
#include "layouts/layoutslots.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include "layouts/layoutkey.h"

class QObject;

namespace layouts {

// The table's structure in file order, as the installed empty table has it.
db::Structure layoutStructure();

// The texts of the "Network lock unattainable" box, by what cannot be done.
inline constexpr char kLockLoadText[] = "Press Cancel to view/print but not edit";
inline constexpr char kLockSaveText[] = "Record can not be saved at this time.";
inline constexpr char kLockRenameText[] = "Record can not be renamed at this time.";
inline constexpr char kLockDeleteText[] = "Record can not be deleted at this time.";

// A layout name as it is compared and stored: trimmed and cut to the field's 40 characters.
QString layoutName(const QString& name);

// The save stamps: "YYYYMMDD" and "HH:MM:SS" with hours 00 to 23, whatever
// the date format or clock setting.
QString dateStamp(const QDateTime& when);
QString timeStamp(const QDateTime& when);
// The clock the stamps read; tests install a fixed one. Empty restores the system clock.
void setStampClock(std::function<QDateTime()> clock);

class LAYOUTS : public db::DBSERVER {
 public:
  static constexpr int SlotCount = LayoutSlots::Count;

  // (table file, shared, read-only, driver); no caller passes a file or a driver.
  explicit LAYOUTS(std::optional<QString> file = {}, std::optional<bool> shared = {},
                   std::optional<bool> readOnly = {}, std::optional<QString> driver = {});

  std::vector<db::FieldDescEntry> FIELDDESC() const override;
  QStringList INDEXLIST() const override { return {}; }
  // The table folder: the network data folder when it holds the table.
  void PREINIT() override;

  // ---- field properties -------------------------------------------------------
  QString LODE() const;   // trimmed
  void LODE(const QString& v);
  QString FOID() const;   // trimmed
  void FOID(const QString& v);
  QString XTRA() const;   // as stored
  void XTRA(const QString& v);
  Descriptor OB(int n) const;        // slot n's descriptor, 80 characters
  bool OB(int n, const Descriptor& d);
  QString OT(int n) const;           // slot n's object text
  // The same; `error` receives why the text cannot be read (a damaged memo), else empty.
  QString OT(int n, QString* error) const;
  bool OT(int n, const QString& text);
  // Kept in the record; the program itself never reads or writes them.
  QVariant XSIZ() const { return FIELDGET(QStringLiteral("XSIZ")); }
  void XSIZ(const QVariant& v) { FIELDPUT(QStringLiteral("XSIZ"), v); }
  QVariant YSIZ() const { return FIELDGET(QStringLiteral("YSIZ")); }
  void YSIZ(const QVariant& v) { FIELDPUT(QStringLiteral("YSIZ"), v); }
  QVariant MSIZ() const { return FIELDGET(QStringLiteral("MSIZ")); }
  void MSIZ(const QVariant& v) { FIELDPUT(QStringLiteral("MSIZ"), v); }
  QString DSTAMP() const;
  void DSTAMP(const QString& v);
  QString TSTAMP() const;
  void TSTAMP(const QString& v);
  // Field names built at run time: "OB" / "OT" and the slot number.
  static QString obField(int n) { return QStringLiteral("OB%1").arg(n); }
  static QString otField(int n) { return QStringLiteral("OT%1").arg(n); }

  // ---- finding ----------------------------------------------------------------
  // Goes to the top and to the first record (in the current order and filter)
  // whose trimmed FOID and LODE equal the trimmed format id and name (the name
  // cut to 40 characters). False, at end of file, when there is none.
  bool FINDLAYOUT(const QString& formatId, const QString& name);
  bool MATCHES(const QString& formatId, const QString& name) const;  // the current record

  // Fills `layout` from the current record: 42 descriptors and object texts,
  // the texts of every kind kept as stored (unknown kinds included). Objects
  // are not built here.
  void READSLOTS(LayoutSlots& layout) const;

  // ---- locks ------------------------------------------------------------------
  // Locks the current record; while it is refused, asks "Network lock
  // unattainable" with `text`, Retry and Cancel. False when the user cancels.
  bool LOCKWITHRETRY(QObject* owner, const QString& text);

  // The loader's lock on the layout it loads: found and locked (or found in a table
  // that can only be read, where there is nothing to lock) -> Locked; the user gave up
  // the refused lock -> ViewOnly (from then on this server saves nothing); no such
  // layout -> NotFound.
  enum class LoadLock { Locked, ViewOnly, NotFound };
  LoadLock LOCKFORLOAD(QObject* owner, const QString& formatId, const QString& name);
  bool VIEWONLY() const { return viewOnly_; }
  // A layout that did not load whole (a text could not be read) is view-only as well:
  // a save would store what is missing as nothing.
  void VIEWONLY(bool on) { viewOnly_ = on; }

  // ---- saving -----------------------------------------------------------------
  enum class SaveResult {
    Saved,      // written, stamped and committed; the caller clears its changed flag
    ViewOnly,   // the layout was loaded view-only: nothing written
    Cancelled,  // the record's lock was refused and the user cancelled: nothing written
    Failed,     // the table refused the append or a write: nothing of it stays in the
                // table (the stored layout is as it was) and the layout stays changed
  };
  struct SaveRequest {
    QString formatId;
    QString name;                    // trimmed and cut to 40 characters here
    LayoutSlots* layout = nullptr;    // compressed and refreshed from their objects
    std::optional<QString> xtra;     // the bingo set name or ticket stub side; none: left as it is
    QObject* owner = nullptr;  // the window the lock question belongs to
  };
  // Finds the layout by key (or appends it), locks it, then writes all 42
  // layout, the stamps and XTRA, and commits. The record stays locked for this
  // server afterwards: it is the layout now open in the designer. All or nothing:
  // a write that fails rolls the record back to what was stored (a record appended
  // for a new layout is left deleted), and STATUS() tells what failed. A table that
  // can only be read is not touched: Failed, with STATUS() saying why.
  SaveResult SAVELAYOUT(const SaveRequest& request);

  // ---- stamp indexes -----------------------------------------------------------
  // Builds `fileName` anew in the workstation's data folder on "DSTAMP+TSTAMP"
  // and makes it the order.
  bool STAMPINDEX(const QString& fileName);
  // The newest saved layout within the current filter: the greatest "DSTAMP+TSTAMP",
  // of equal stamps the later record. Leaves the table in record order. Nothing when
  // no record is visible. `alsoVisit` is called on each visible record as the walk
  // stands on it, so that a caller that lists the same records walks them once.
  std::optional<LayoutKey> NEWESTSAVED(const std::function<void()>& alsoVisit = {});
  // The newest saves, newest first, at most `count`, read upward through
  // "last5.ntx" on a fresh server that is closed afterwards. Records with
  // blank stamps come last, since they sort first.
  static QList<LayoutKey> LAST5(int count = 5);

 private:
  bool viewOnly_ = false;
};

}  // namespace layouts
