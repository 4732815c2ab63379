#pragma once
// MergeSource: the address records a merge print runs over, in the order the user
// selected them; copy i of the job takes record i. MemoryMergeSource holds them in
// memory.

#include <QList>
#include <QPair>
#include <QString>

namespace merge {

// One address: its fields by name, in the table's order.
struct MergeRecord {
  QList<QPair<QString, QString>> fields;
  // The field `name` (letter case ignored); empty when the record has none.
  QString value(const QString& name) const {
    for (const auto& f : fields)
      if (f.first.compare(name, Qt::CaseInsensitive) == 0) return f.second;
    return {};
  }
};

class MergeSource {
 public:
  virtual ~MergeSource() = default;
  virtual int count() const = 0;
  // Record i, 0 <= i < count().
  virtual const MergeRecord& record(int i) const = 0;
};

class MemoryMergeSource : public MergeSource {
 public:
  explicit MemoryMergeSource(QList<MergeRecord> records = {}) : records_(std::move(records)) {}
  int count() const override { return int(records_.size()); }
  const MergeRecord& record(int i) const override { return records_.at(i); }

 private:
  QList<MergeRecord> records_;
};

}  // namespace merge
