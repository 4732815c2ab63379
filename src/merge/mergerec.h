#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace merge {

struct MergeRecord;

// One addressee for one printed copy: the nine fields' texts trimmed, in token order, or
// nothing at all. It is never partly filled.
class MergeRec {
 public:
  MergeRec() = default;
  // The record of an address whose field texts `field(name)` gives.
  static MergeRec fromFields(const std::function<QString(const QString& name)>& field);
  // The same for `record`'s fields as MergeRecord::value() finds them, each field looked at once.
  static MergeRec fromRecord(const MergeRecord& record);
  // Nine values in token order (trimmed here); any other count gives the empty record.
  static MergeRec fromValues(const QStringList& values);

  bool isEmpty() const { return values_.isEmpty(); }
  const QStringList& values() const { return values_; }

 private:
  QStringList values_;
};

}  // namespace merge
