#pragma once
// MergeAdjustment: the print adjustment a merge selection hands its print with the
// addresses. It starts from the form's kept values; "&Adjustments" changes it for this
// selection, and for the form too when the user keeps it.

#include "merge/mergerequest.h"

class QWidget;

namespace printing {
class PrintOwner;
}

namespace addressbook {

class MergeAdjustment {
 public:
  int NSADJ = 0, NHADJ = 0, NVADJ = 0;

 protected:
  // The form's kept adjustment (format-array entries 30, 28 and 29) of `owner`.
  void takeAdjustment(const printing::PrintOwner& owner);
  // "&Adjustments": the adjustment dialog over `parent`, starting from these values; on
  // "&OK" they take the new ones.
  void runAdjustments(QWidget* parent, printing::PrintOwner& owner);
  // What the print is handed: `count` addresses in print order, with this adjustment.
  merge::MergeRequest mergeRequest(int count, const merge::MergeSource* addresses) const;
};

}  // namespace addressbook
