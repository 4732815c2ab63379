#pragma once
// Replacing a set of the user's files all together or not at all.
//
// The start-up upgrade and the restore replace files that hold all the user's work
// (a table and its memo file belong together). Each new file is first written in full
// beside its target; only when every one is complete are they renamed into place. A
// rename that fails part-way puts back the files already replaced, from links to the
// previous files kept until the end, so the targets are either all new or all as they were.
//
// A process killed between two renames cannot put anything back, so before the first
// rename the set writes a journal beside its files ("replacing.jnl": every target, its
// new file with size and checksum, and its previous file with its identity, size and
// checksum). The next start reads it, before any table is opened, and finishes the set when
// every new file is complete or undoes it otherwise (REPAIRREPLACEMENTS); a previous file is
// put back only when it is still the one kept.
//
// Every file of a set is made new under its own name (never written through a name a link may
// occupy) and read through one descriptor that follows no link and waits on no pipe. A set of
// any size holds a few files open at a time: each new and kept file is let go of once written,
// and known again by its identity (files/plainfile.h), so one another takes away or replaces
// before its rename is found and never put in place. From its first file to its end the set
// holds one work file of its own in the folder, and the journal from before its first rename
// until it removes it, as work files are held (files/workfile.h): another copy of the program
// starting meanwhile finishes or undoes only a set nobody holds, and sweeps the new and kept
// files of a stopped set only while no set in the folder is held. No set starts beside a
// journal, held or not: the files it names are its set's, until its repair is done.
//
// A table's files (its table, memo file and indexes) are renamed one after another with the
// table claimed as one (db/tableclaim.h), one table at a time: by the commit, by its put-back and
// by the repair alike, so no copy of the program opens a table beside a memo file of another
// moment. A table another copy has open is never replaced under it: the repair or put-back leaves
// it as it is, keeps the journal and says so.
//
// A journal may also be found in a backup folder, which comes from a stick or a share: it is
// input, not orders. It is acted on only when every name it holds is one the program writes
// there, plainly inside that folder, and a file of its own (not a link, a pipe or a folder).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "files/plainfile.h"
#include "files/workfile.h"

class QWidget;

namespace shell {

class ReplacementSet {
 public:
  ReplacementSet() = default;
  ~ReplacementSet() { discard(); }
  ReplacementSet(const ReplacementSet&) = delete;
  ReplacementSet& operator=(const ReplacementSet&) = delete;

  // `target` gets a copy of `source`; the source stays.
  void copy(const QString& source, const QString& target);
  // The same, where `source` must be `size` bytes with checksum `sum` (as a backup's list has
  // it): the copy is checked against them, so what is put in place is the file listed.
  void copyChecked(const QString& source, const QString& target, qint64 size, const QByteArray& sum);
  // The same, where `source` must still be the very file a check found (`found`): a file put in
  // its place since is refused before a byte of it is copied, and one rewritten in place, whatever
  // its times say, before or after.
  void copyFound(const QString& source, const QString& target, const files::FileId& found);
  // `target` gets a new file of `bytes`.
  void write(const QByteArray& bytes, const QString& target);
  // `target` gets `source` itself, a complete work file of ours that is renamed into place.
  void move(const QString& source, const QString& target);
  // `path` is erased once every target is replaced (a shipped table the set installs),
  // also when an interrupted set is finished at the next start.
  void eraseAfter(const QString& path);
  bool empty() const { return items_.empty(); }
  // A table file the caller holds claimed (db::TableClaim) until the set is done, as that claim
  // says it is (its claimed()): the set claims each table it replaces itself, from the first
  // rename of its files to the last, but not this file, which the caller's claim would refuse it.
  void heldByCaller(const files::FileId& claimed) {
    if (claimed.valid()) callerClaims_.push_back(claimed);
  }

  // Writes every new file not yet written complete beside its target, so its size and checksum
  // are known (items()); FALSE as commit() fails, with nothing left beside the targets.
  bool stage();
  // Replaces every target; TRUE when all of them were replaced. On FALSE every target is as it
  // was and no staged file is left beside it, but where another took a previous file away
  // meanwhile: then the new set is put in place whole if it can be (replacedAfterAll()),
  // otherwise what could not be put back is left as notPutBack() says and the journal stays; so
  // too where another copy of the program has open a table already replaced.
  bool commit();
  // Why the last stage or commit failed: the target's name and the reason; empty after a success.
  QString error() const { return error_; }
  bool replacedAfterAll() const { return replacedAfterAll_; }
  // Each target left otherwise than it was, with where its files are ("layout.dbt is the new file").
  QStringList notPutBack() const { return notPutBack_; }

  struct Item {
    QString source;
    QString target;
    bool moved = false;
    QString staged;     // the complete new file beside the target
    QString previous;   // a link to (or copy of) the previous target, while the set is replaced
    qint64 size = 0;    // of the new file
    QByteArray sum;     // its checksum
    QByteArray expected;  // the checksum the new file must have, where known (copyChecked)
    qint64 expectedSize = -1;
    std::optional<files::FileId> found;  // the very file the source must be, where known (copyFound)
    QByteArray bytes;     // of a new file written from them (write)
    bool written = false;  // its new file is complete beside the target
    files::FileId stagedId;    // the new file as written
    files::FileId previousId;  // the previous file as kept
    QByteArray previousSum;    // its checksum (its size is previousId's); empty where it is not known
  };
  // Every new file and its target, in the order given; sizes and checksums once staged.
  const std::vector<Item>& items() const { return items_; }

 private:
  QString holdFolder();
  void discard();
  void clear();
  std::vector<Item> items_;
  files::WorkFile running_;  // held from the first file to the end: the set runs in its folder
  std::vector<files::FileId> callerClaims_;
  QStringList erase_;
  QString error_;
  bool replacedAfterAll_ = false;
  QStringList notPutBack_;
};

// How a set reads and knows its files (files/plainfile.h).
using files::fileChecksum;
using files::FileKind;
using files::fileKind;
using files::readOwnFile;

// TRUE when `text` has the form of a checksum fileChecksum gives.
bool isChecksumText(const QByteArray& text);

// The journal's file name, in the folder of the set's files.
inline constexpr char kJournalName[] = "replacing.jnl";
// The list of a backup's files, beside them in the backup folder.
inline constexpr char kBackupListName[] = "backupset.txt";

// TRUE for a name the program itself writes in the data folder or a backup folder: a table,
// memo file or index ("*.dbf", "*.dbt", "*.ntx") or the backup's list, as a plain name of at
// most 255 bytes (no folder, no control character). With `staged`, also such a name with the
// ending of a set's new or previous file (".new~", ".old~").
bool ownFileName(const QString& name, bool staged = false);

// A name cut to a length a message can show.
QString shownName(const QString& name);

// What the start-up repair did. Refused: the journal is not one the program wrote (it names
// what the program does not write there); the user was told which line, and nothing changed.
// Held: a running copy of the program is replacing the set; nothing was touched (and in a folder
// the user picked, the user was told).
enum class Repair { Nothing, Finished, Undone, Failed, Refused, Held };

// Finishes or undoes a replacement set left unfinished in `folder` (the data folder
// when empty: the start's repair), and tells the user once, through the question seam, what was
// repaired and what each target holds, as checked against what the journal recorded.
// Runs at start-up before any table is opened, and before Backup or Restore start a set in a
// folder. It acts only on a journal it holds open under the writer's hold: one gone meanwhile
// is nothing to do, and one it cannot open to write or hold is left as it is and said (Failed),
// as is a repair that fails, which keeps the journal for the next start and says which file
// stands in the way. A table another copy of the program has open is waited for a little with
// the busy pointer; one still open is left as it is (Failed): when found before anything was
// renamed, every file is; the message names it and says what to do. Only the start's repair
// removes the new and kept files of a set stopped before its journal without one: anywhere else
// a folder loses only what its journal names, and a set run later takes their names.
Repair REPAIRREPLACEMENTS(QWidget* owner, const QString& folder = {});

// The test seam for injecting failures: every step that writes, keeps or replaces a
// user's file asks here first, by a name such as "write layout.dbf", "journal" or
// "rename formats.dbf"; TRUE makes that step fail. Empty (the default) fails nothing.
void setFailureInjection(std::function<bool(const QString& step)> hook);
bool injectedFailure(const QString& step);

// Whether the set of files in `folder` is being replaced: no journal is there, a running copy
// of the program holds it (its set is under way), or a copy that stopped left it (the next
// start finishes or undoes the set). Asking holds the journal for a moment.
enum class Replacing { No, Running, Stopped };
Replacing replacingIn(const QString& folder);

}  // namespace shell
