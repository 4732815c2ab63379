#pragma once
// A PDF file written beside its name and put in its place only when it is whole: a print that
// fails or is killed part-way leaves an earlier file of that name as it was. The PDF devices
// write their job to the work file this names.

#include <QString>

#include "files/workfile.h"

namespace print {

class StagedPdf {
 public:
  StagedPdf() = default;
  StagedPdf(const StagedPdf&) = delete;
  StagedPdf& operator=(const StagedPdf&) = delete;
  ~StagedPdf() { discard(); }

  // Starts a file for `target`: the name of the work file beside it that the job writes.
  QString begin(const QString& target);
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

  // The file's name as begin() was given it.
  QString target() const { return chosen_; }
  QString error() const { return error_; }

 private:
  QString chosen_, target_, error_;
  files::WorkFile work_;
};

}  // namespace print
