#pragma once

#include <QString>

namespace designers::tickets {

// A numbered kind, known by the prefix of its forms.
struct TicketKind {
  QString prefix;         // "T88"
  int menuItem = 0;       // the Selection item disabled while a window of the kind is open; 0 none
  QString captionForm;    // the one form whose caption names the kind
  QString captionWord;    // "Ticket "
  QString openCommand;    // the shell command that reopens the kind; empty: never reopened
};

}  // namespace designers::tickets
