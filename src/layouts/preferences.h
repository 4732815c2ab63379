#pragma once
// The current preferences: the process-wide copy of the preferences record of
// "sysset.dbf", loaded once at start and read by the printers and the shared-table
// folder choice.
//
// The four logicals change only through the Preferences dialog's "&Update"; NETPATH
// only by editing the table outside the program (it takes effect at the next start).

#include <QString>

#include "db/table.h"

namespace layouts {

struct Preferences {
  QString NETPATH;        // the network data folder, trimmed; empty for none
  bool LPMFEDGE = true;   // manual feed: TRUE edge justified, FALSE centred
  bool LRITEDGE = true;   // landscape: TRUE right edge exits first, FALSE left edge
  bool LPSETSIZ = false;  // set the printer's paper size to the form's sheet
  bool LPJSPOOL = false;  // sheets of one run may share one print job
};

// The current preferences (read and written on the user-interface thread only).
Preferences& CURRENTPREFERENCES();

// Short reads of the current preferences.
inline const QString& NETPATH() { return CURRENTPREFERENCES().NETPATH; }
inline bool LPMFEDGE() { return CURRENTPREFERENCES().LPMFEDGE; }
inline bool LRITEDGE() { return CURRENTPREFERENCES().LRITEDGE; }
inline bool LPSETSIZ() { return CURRENTPREFERENCES().LPSETSIZ; }
inline bool LPJSPOOL() { return CURRENTPREFERENCES().LPJSPOOL; }

// The preferences table's file name in the data folder.
QString PREFERENCESFILE();

// The fields of the preferences record, in the order of a newly made table.
db::Structure PREFERENCESSTRUCTURE();

// The current preferences := the defaults (no table could be read).
void SETDEFAULTPREFERENCES();

// The current preferences := the first record of the open preferences table. A table
// without records gives blank values (logicals FALSE, no network folder); a field the
// table lacks keeps its default.
void LOADPREFERENCES(db::Table& table);

// Opens the preferences table `file` exclusively for writing, without a report: a copy of
// the program that holds it (for the moments of its own start or update) is waited for,
// quietly, up to `waitMs`. FALSE when it did not open; the table's error says why.
bool OPENPREFERENCES(db::Table& table, const QString& file, int waitMs);

// How long an update waits for a copy of the program that holds the table.
inline constexpr int kUpdateWaitMs = 1000;

// Writes LPMFEDGE, LRITEDGE, LPJSPOOL and LPSETSIZ of the current preferences into the
// first record of "sysset.dbf", opened exclusively for the moment of the write. Nothing
// else of the record changes. FALSE when the table could not be opened (missing, held, on a
// folder that cannot be written) or holds no record, and when the write failed: the record
// is then as it was and `error` (when given) says why in each case. Nothing is shown: the
// caller tells the user once.
bool STOREPREFERENCES(QString* error = nullptr);

}  // namespace layouts
