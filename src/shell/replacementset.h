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
// new file with size and checksum, and its previous file). The next start reads it,
// before any table is opened, and finishes the set when every new file is complete or
// undoes it otherwise (REPAIRREPLACEMENTS).

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace shell {

class ReplacementSet {
 public:
  // `target` gets a copy of `source`; the source stays.
  void copy(const QString& source, const QString& target);
  // `target` gets `source` itself, a complete work file of ours that is renamed into place.
  void move(const QString& source, const QString& target);
  // `path` is erased once every target is replaced (a shipped table the set installs),
  // also when an interrupted set is finished at the next start.
  void eraseAfter(const QString& path);
  bool empty() const { return items_.empty(); }

  // Replaces every target; TRUE when all of them were replaced. On FALSE every target
  // is as it was and no staged file is left beside it.
  bool commit();
  // Why the last commit failed: the target's name and the reason; empty after a success.
  QString error() const { return error_; }

  struct Item {
    QString source;
    QString target;
    bool moved = false;
    QString staged;     // the complete new file beside the target
    QString previous;   // a link to (or copy of) the previous target, while the set is replaced
    qint64 size = 0;    // of the new file
    QByteArray sum;     // its checksum
  };

 private:
  void discard();
  std::vector<Item> items_;
  QStringList erase_;
  QString error_;
};

// The size and checksum (SHA-1, in hexadecimal) of the file at `path`: how a set knows its
// new files whole. FALSE when the file cannot be read.
bool fileChecksum(const QString& path, qint64& size, QByteArray& sum);

// The journal's file name, in the folder of the set's files.
inline constexpr char kJournalName[] = "replacing.jnl";

// What the start-up repair did.
enum class Repair { Nothing, Finished, Undone, Failed };

// Finishes or undoes a replacement set left unfinished in `folder` (the data folder
// when empty), and tells the user once, through the question seam, what was repaired.
// Runs at start-up before any table is opened. A repair that fails keeps the journal
// for the next start and says which file stands in the way.
Repair REPAIRREPLACEMENTS(QWidget* owner, const QString& folder = {});

// The test seam for injecting failures: every step that writes, keeps or replaces a
// user's file asks here first, by a name such as "write layout.dbf", "journal" or
// "rename formats.dbf"; TRUE makes that step fail. Empty (the default) fails nothing.
void setFailureInjection(std::function<bool(const QString& step)> hook);
bool injectedFailure(const QString& step);

}  // namespace shell
