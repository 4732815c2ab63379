#pragma once
// A mail-merge designer as the merge selection dialogs see it: a format array, a class
// name, a printing device and a merge print that records what it was handed.

#include <QVariant>
#include <QWidget>
#include <array>
#include <vector>

#include "addressbook/mergeowner.h"
#include "printrun/printowner.h"

namespace addresstest {

class StandInOwner : public addressbook::MergeOwner, public printing::PrintOwner {
 public:
  struct Print {
    bool list = false;
    int NCARDS = 0;
    int NSADJ = 0, NHADJ = 0, NVADJ = 0;
    QStringList lastNames;  // the addresses handed over, in order
    print::PRINTINGDEVICE* device = nullptr;
  };

  explicit StandInOwner(QString cls = QStringLiteral("POSTCARDS")) : cls_(std::move(cls)) {
    for (auto& v : a) v = 0;
    a[31 - 1] = QStringLiteral("Post card 4 up");
  }

  printing::PrintOwner& mergePrintOwner() override { return *this; }
  QString mergeOwnerClass() const override { return cls_; }
  void MERGEPRINT(const merge::MergeRequest& r, bool list, print::PRINTINGDEVICE& device) override {
    Print p{list, r.NCARDS, r.NSADJ, r.NHADJ, r.NVADJ, {}, &device};
    for (int i = 0; r.addresses && i < r.addresses->count(); ++i)
      p.lastNames << r.addresses->record(i).value(QStringLiteral("LASTNAME"));
    prints.push_back(p);
  }

  QWidget* dialogParent() override { return nullptr; }
  QVariant formatEntry(int entry) const override { return a.at(size_t(entry - 1)); }
  void setFormatEntry(int entry, const QVariant& v) override { a.at(size_t(entry - 1)) = v; }
  QString formatId() const override { return QStringLiteral("PO01"); }
  void UPFORMAT() override { ++upformats; }

  std::array<QVariant, 32> a;
  int upformats = 0;
  std::vector<Print> prints;

 private:
  QString cls_;
};

}  // namespace addresstest
