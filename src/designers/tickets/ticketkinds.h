#pragma once
// The three kinds one ticket designer window serves, told apart by the first three
// characters of the form id: raffle tickets ("T88"), the page numberer ("T00") and
// coupons ("TC0"). A form of any other prefix (such as "T808", offered with the raffle
// tickets) belongs to none of them.

#include <QRect>
#include <QString>
#include <optional>

namespace designers::tickets {

struct TicketKind {
  QString prefix;         // "T88"
  int menuItem = 0;       // the Selection item disabled while a window of the kind is open; 0 none
  QString captionForm;    // the one form whose caption names the kind
  QString captionWord;    // "Ticket "
  QString openCommand;    // the shell command that reopens the kind; empty: never reopened
};

// The kind of form id `form`; nothing for an empty id or another prefix.
std::optional<TicketKind> ticketKindOf(const QString& form);

// The window caption after loading, saving or rebuilding: on the forms "TC01", "T001"
// and "T881" the kind word, the trimmed form description, "  -  " and the trimmed
// layout name; nothing (the caption stays) on any other form.
std::optional<QString> ticketCaption(const QString& form, const QString& description, const QString& layout);

// The form a closing window reopens its kind with: the form the kind's windows opened
// last when that is of the same kind, else the window's own form. Empty when the
// window's kind is never reopened.
QString reopenForm(const QString& closingForm, const QString& lastForm);

// The status text of a selection frame (origin and size in canvas pixels, y upward) on
// the page numberer, whose canvas stands for an 8.5 x 11 inch page: the object's left
// edge and lower edge in inches from the page's left and top edges, and its size.
QString pagePositionText(const QRect& frame, int nendx, int ntopy);

}  // namespace designers::tickets
