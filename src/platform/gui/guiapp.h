#pragma once
// The application object: owns the message loop.

#include "gui/commands.h"

namespace gui {

class APP : public CommandTarget {
 public:
  APP();
  virtual ~APP();

  // Runs the message loop until the shell window has ended. Returns at once,
  // without running it, when a quit was asked for before.
  int EXEC();
  // Ends a running message loop, or makes the next EXEC return at once.
  void QUIT();
  bool QUITREQUESTED() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace gui
