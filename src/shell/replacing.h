#pragma once
// Replacing a set of the user's files all together or not at all.
//
// The start-up upgrade and the restore replace files that hold all the user's work
// (a table and its memo file belong together). Each new file is first written in full
// beside its target; only when every one is complete are they renamed into place. A
// rename that fails part-way puts back the files already replaced, from links to the
// previous files kept until the end, so the targets are either all new or all as they were.

#include <QString>
#include <functional>
#include <vector>

namespace shell {

class ReplacementSet {
 public:
  // `target` gets a copy of `source`; the source stays.
  void copy(const QString& source, const QString& target);
  // `target` gets `source` itself, a complete work file of ours that is renamed into place.
  void move(const QString& source, const QString& target);
  bool empty() const { return items_.empty(); }

  // Replaces every target; TRUE when all of them were replaced. On FALSE every target
  // is as it was and no staged file is left beside it.
  bool commit();

 private:
  struct Item {
    QString source;
    QString target;
    bool moved = false;
    QString staged;     // the complete new file beside the target
    QString previous;   // a link to (or copy of) the previous target, while the set is replaced
    bool replaced = false;
  };
  void rollBack();
  void discard();
  std::vector<Item> items_;
};

// The test seam for injecting failures: every step that writes, keeps or replaces a
// user's file asks here first, by a name such as "write layout.dbf" or "rename
// formats.dbf"; TRUE makes that step fail. Empty (the default) fails nothing.
void setFailureInjection(std::function<bool(const QString& step)> hook);
bool injectedFailure(const QString& step);

}  // namespace shell
