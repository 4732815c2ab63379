#pragma once
// What the program is made of, made known before the shell builds its menu: every kind (each
// registers itself once: its designer, menu items, preview and print rule; registerKinds() is made
// from the build's list of kinds) and the windows of the Utilities menu that other modules
// provide. Start-up measurements call it too, so that they start what the program starts.

#include <QWidget>

#include "addressbook/addressbook.h"
#include "calendar/refcal.h"
#include "designers/kinds.h"
#include "imaging/dlgimages.h"
#include "shell/designerwindow.h"
#include "shell/utilitywindows.h"

inline void registerProgramParts() {
  registerKinds();
  shell::utilityWindows().DLGIMAGES = &imaging::DLGIMAGES::create;
  shell::utilityWindows().REFCAL = [](QWidget* owner) -> QWidget* { return new calendar::REFCAL(owner); };
  addressbook::registerAddressBook();
}
