#include <QApplication>

#include "addressbook/addressbook.h"
#include "calendar/refcal.h"
#include "designers/bingo/bingo.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/tickets/tickets.h"
#include "designers/cards/cards.h"
#include "designers/envelopes/envelopes.h"
#include "designers/postcards/postcards.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "imaging/dlgimages.h"
#include "shell/app.h"
#include "shell/designer.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Stationcraft"));
  // Designers make themselves known before the shell builds its menu.
  designers::registerBookmarks();
  designers::registerTickets();
  designers::registerCalendars();
  designers::registerCards();
  designers::registerHangers();
  designers::registerBingo();
  designers::registerPostcards();
  designers::registerLabels();
  designers::registerEnvelopes();
  // The windows of the Utilities menu that other modules provide.
  shell::utilityWindows().DLGIMAGES = &imaging::DLGIMAGES::create;
  shell::utilityWindows().REFCAL = [](QWidget* owner) -> QWidget* { return new calendar::REFCAL(owner); };
  addressbook::registerAddressBook();
  shell::APP app;
  return app.START();
}
