#pragma once
// MailMergeDesigner: the designer of the mail-merge kinds (post cards, envelopes, address
// labels). A layout whose text fields hold merge tokens never prints unmerged: the print
// command starts a merge run instead (address file, then the merge selection), whose
// print buttons print one copy per chosen address, or the list of the chosen addresses.
//
// A kind derives from it instead of Designer and gives only what is its own:
//  - mergeListTitle(): the address list's title ("Postcard Print List");
//  - mergeOwnerClass(): its class word for the selection's print button (by default its
//    designer class).
// The copy for each address is drawn by RENDER with the address in CopyContext::record;
// text fields registered with makeMergeBlock replace their tokens in a copy of their
// text, so the canvas keeps its tokens and the layout's changed flag is untouched.

#include <QString>
#include <memory>

#include "addressbook/mergeit.h"
#include "addressbook/mergeowner.h"
#include "designers/common/addresslistprinter.h"
#include "designers/common/designer.h"
#include "printrun/designerprinter.h"

namespace designers {

class MailMergeDesigner : public Designer, public addressbook::MergeOwner {
  Q_OBJECT
 public:
  // Registers the merge-aware text fields ('R'); the kind's constructor calls open() last.
  MailMergeDesigner(shell::STANDARDSHELLWINDOW* owner, const QString& openParameter, const KindWords& words);
  ~MailMergeDesigner() override;

  // The print command: the merge run when a text field holds a merge token, else the
  // designer's print command.
  void PRINTIT() override;
  // The merge run: the address file choice and the merge selection, again after "New
  // database"; each run's printing device is released once, when the run ends.
  void MERGEIT();
  // The selection's print buttons: merged copies, or with `list` the address list.
  void MERGEPRINT(const merge::MergeRequest& request, bool list, print::PRINTINGDEVICE& device) override;

  printing::PrintOwner& mergePrintOwner() override { return *this; }
  QString mergeOwnerClass() const override { return designerClass(); }

  // ---- hooks of a mail-merge kind ----------------------------------------------------------
  // The title of the printed address list.
  virtual QString mergeListTitle() const = 0;
  // The printer of one job of merged copies: `setup.copies` copies at most (the addresses
  // still to print), each drawn by `recorder` with its address: the merge printer of the
  // kind's print rule (by default MergePrinter, the shifted rule).
  virtual std::unique_ptr<printing::NupPrinter> makeMergePrinter(print::PageDevice& device,
                                                                 const PrintSetup& setup, CopyRecorder recorder);
  // The address list's page layout (its columns and line steps).
  virtual AddressListLayout mergeListLayout() const { return {}; }

  // Where each merge run takes its printing device (none: a new system device).
  void setMergeDeviceMaker(addressbook::DeviceMaker maker) { deviceMaker_ = std::move(maker); }

  bool answers(const QString& name) const override;
  bool perform(const QString& name) override;

  // "Add &address field" while a slot is free.
  QList<int> canvasMenuItems() const override;

 private:
  void printList(const merge::MergeRequest& request, print::PRINTINGDEVICE& device);
  void printCopies(const merge::MergeRequest& request, print::PRINTINGDEVICE& device, const PaperFeed& feed);
  addressbook::DeviceMaker deviceMaker_;
};

}  // namespace designers
