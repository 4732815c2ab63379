#pragma once
// One listing of a folder, taken once, in which names are then looked up as resolve() looks
// them up (datafolder.h): many names of one folder are checked at the cost of one listing,
// not of one listing each.

#include <QHash>
#include <QSet>
#include <QString>

namespace files {

class FolderListing {
 public:
  // Every entry of `folder` but "." and ".."; none for a folder that cannot be read.
  explicit FolderListing(const QString& folder);
  qsizetype size() const { return size_; }
  // The entry that `name` is, spelled as listed: the exact spelling, otherwise the first
  // entry listed that differs from it only in letter case; empty when there is none.
  QString find(const QString& name) const;

 private:
  qsizetype size_ = 0;
  QHash<QString, QString> folded_;  // each folded spelling to the first entry listed with it
  QSet<QString> others_;            // the entries listed after another of their folded spelling
};

}  // namespace files
