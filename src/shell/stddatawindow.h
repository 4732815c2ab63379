#pragma once
// STDDATAWINDOW: the shell's table-browsing child window.

#include "gui/datawindow.h"

namespace shell {

class STANDARDSHELLWINDOW;

class STDDATAWINDOW : public gui::DATAWINDOW {
  Q_OBJECT
 public:
  // Browses `server`, or else a new server on `fileName` (opened read-only when asked).
  STDDATAWINDOW(STANDARDSHELLWINDOW* owner, const QString& fileName, bool readOnly,
                std::unique_ptr<db::DBSERVER> server = nullptr);
  ~STDDATAWINDOW() override;  // the owner drops it from its children

  // Prints the window on the owner's printer device.
  void FILEPRINT();
  void FILECLOSE();

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

 private:
  STANDARDSHELLWINDOW* owner_;
};

}  // namespace shell
