#pragma once
// A PDF file written beside its name and put in its place only when it is whole: a print that
// fails or is killed part-way leaves an earlier file of that name as it was. The PDF devices
// write their job to the work file this holds, through its descriptor only.

#include <QString>

#include "files/workfile.h"

namespace print {

class StagedPdf {
 public:
  StagedPdf() = default;
  StagedPdf(const StagedPdf&) = delete;
  StagedPdf& operator=(const StagedPdf&) = delete;
  ~StagedPdf() { discard(); }

  // Starts a file for `target`: makes and holds the work file beside it that the job writes.
  // FALSE when it cannot be made: error() says why.
  bool begin(const QString& target);
  // The work file's descriptor, to write the job through; -1 when there is none.
  int fd() const { return work_.fd(); }
  // A name that opens the work file itself wherever its own name has gone since (a writer that
  // takes only a name); empty when there is none.
  QString descriptorName() const;
  // Puts the work file, when it holds a whole PDF, in the place of the target. FALSE when it
  // does not or cannot be put there: the target is then as it was, the work file is gone and
  // error() says why.
  bool commit();
  // Drops the work file; the target stays as it was.
  void discard();
  // Drops the work file and forgets the target and the last error.
  void reset();
  // Drops the work file for the reason `why`; error() gives the target's name and it. FALSE.
  bool fail(const QString& why);
  // As fail(), for a write of the work file that did not get to its end: a full disk is said as
  // such.
  bool failWrite(const QString& why);

  // The file's name as begin() was given it.
  QString target() const { return chosen_; }
  QString error() const { return error_; }
  // After a failure: TRUE when a file of the target's name was there, and is as it was.
  bool keptEarlier() const { return keptEarlier_; }

 private:
  QString chosen_, target_, error_;
  bool keptEarlier_ = false;
  files::WorkFile work_;
};

}  // namespace print
