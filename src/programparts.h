#pragma once
// What the program is made of, made known before the shell builds its menu: every kind (each
// registers itself once: its designer, menu items, preview and print rule) and the windows of the
// Utilities menu that other modules provide. Start-up measurements call it too, so that they start
// what the program starts.

#include <QWidget>

#include "addressbook/addressbook.h"
#include "calendar/refcal.h"
#include "designers/bingo/bingo.h"
#include "designers/bookmarks/bookmarks.h"
#include "designers/calendars/calendars.h"
#include "designers/cards/cards.h"
#include "designers/envelopes/envelopes.h"
#include "designers/hangers/hangers.h"
#include "designers/labels/labels.h"
#include "designers/postcards/postcards.h"
#include "designers/tickets/tickets.h"
#include "imaging/dlgimages.h"
#include "shell/designerwindow.h"
#include "shell/utilitywindows.h"

// Every kind of the program; a new kind adds its one registration here.
inline void registerKinds() {
  designers::registerBookmarks();
  designers::registerTickets();
  designers::registerCalendars();
  designers::registerCards();
  designers::registerHangers();
  designers::registerBingo();
  designers::registerPostcards();
  designers::registerLabels();
  designers::registerEnvelopes();
}

inline void registerProgramParts() {
  registerKinds();
  shell::utilityWindows().DLGIMAGES = &imaging::DLGIMAGES::create;
  shell::utilityWindows().REFCAL = [](QWidget* owner) -> QWidget* { return new calendar::REFCAL(owner); };
  addressbook::registerAddressBook();
}
