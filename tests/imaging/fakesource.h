/*
 * Stands in for the scanner source manager. FakeManager answers each entry call from a FakeWorld
 * that the test shares with it, so the test scripts the run before it starts and reads the
 * recorded calls and counters after. Enabling the source queues message 1 under the world's
 * address. Each event call turns message 1 into a transfer-ready, which refills the pending pages
 * and counts a scan, and turns any other message into a close request. Ending the last pending
 * transfer with the dialog shown queues the user's next move. oneValue and enumeration pack
 * capability containers as raw bytes.
 */
#pragma once
// A scanner source manager whose every answer the test decides: sources, the
// outcome of each transfer, pages per scan, how long the user goes on scanning,
// capability containers. It records every call but the events.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "twain/dibbuilder.h"
#include "twain/message.h"
#include "twain/twain.h"

namespace testutil {

using namespace twain;

struct FakeWorld {
  bool loadable = true;
  QList<QByteArray> sources = {"Fake A", "Fake B"};
  // Returned for every open-source request; any answer but success also sets condition to
  // TWCC_NODS.
  TW_UINT16 openDsRc = TWRC_SUCCESS;
  // Only TWRC_FAILURE stops the enable before a message is queued; any other value queues the
  // first scan and is then returned, so TWRC_CHECKSTATUS still acts as an enable.
  TW_UINT16 enableRc = TWRC_SUCCESS;
  std::deque<TW_UINT16> gets;  // the answer to each native transfer; empty: XFERDONE
  int pagesPerScan = 1;
  int scansBeforeClose = 1;  // with the dialog shown: scans the user makes before closing it
  struct Container {
    TW_UINT16 conType;
    QByteArray bytes;
  };
  // Answered to capability gets, keyed by capability; a set replaces the entry with a one-value
  // container.
  std::map<TW_UINT16, Container> caps;
  std::vector<QString> calls;  // "dg/dat/msg" of every call but events
  // Reported by every status call; a failed open, transfer or capability get overwrites it first.
  TW_UINT16 condition = TWCC_SUCCESS;
  // Copied from the enable call. With it false, nothing is queued after the last page of a scan.
  bool showUI = false;
  // Pages left in the current scan, loaded from pagesPerScan at each transfer-ready event.
  int pending = 0;
  int scans = 0;
  // Counts pictures made and sets each one's width, so the first is 2 pixels wide, the second 3.
  int delivered = 0;
  // Product name from the last open request, or the first source's name when the request left the
  // name empty.
  QByteArray openName;
};

class FakeManager : public SourceManager {
 public:
  explicit FakeManager(std::shared_ptr<FakeWorld> w) : w_(std::move(w)) {}
  bool load() override { return w_->loadable; }
  void unload() override {}

  // A null destination means a call to the manager itself; a destination means a call to the
  // opened source.
  TW_UINT16 entry(TW_IDENTITY*, TW_IDENTITY* dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg,
                  TW_MEMREF data) override {
    FakeWorld& w = *w_;
    // Each call is kept as dg/dat/msg in decimal, so "1/5/7" is group 1, data 5, message 7.
    if (dat != DAT_EVENT) w.calls.push_back(QStringLiteral("%1/%2/%3").arg(dg).arg(dat).arg(msg));
    // Status is answered before the destination is looked at, so it works whether or not a source
    // is open.
    if (dat == DAT_STATUS) {
      static_cast<TW_STATUS*>(data)->ConditionCode = w.condition;
      return TWRC_SUCCESS;
    }
    if (!dest) {
      auto* id = static_cast<TW_IDENTITY*>(data);
      switch (msg) {
        case MSG_OPENDSM:
        case MSG_CLOSEDSM: return TWRC_SUCCESS;
        // Walking two sources gives Fake A with Id 1, then Fake B with Id 2, then TWRC_ENDOFLIST.
        case MSG_GETFIRST: next_ = 0; [[fallthrough]];
        case MSG_GETNEXT:
          if (next_ >= w.sources.size()) return TWRC_ENDOFLIST;
          fill(*id, next_++);
          return TWRC_SUCCESS;
        case MSG_GETDEFAULT: fill(*id, 0); return TWRC_SUCCESS;
        // The selection dialog always ends as cancelled.
        case MSG_USERSELECT: return TWRC_CANCEL;
        case MSG_OPENDS:
          if (w.openDsRc != TWRC_SUCCESS) {
            w.condition = TWCC_NODS;
            return w.openDsRc;
          }
          w.openName = id->ProductName[0] ? QByteArray(id->ProductName) : w.sources.front();
          return TWRC_SUCCESS;
      }
      return TWRC_FAILURE;
    }
    switch (dat) {
      case DAT_IDENTITY: return TWRC_SUCCESS;  // MSG_CLOSEDS
      case DAT_USERINTERFACE:
        if (msg == MSG_ENABLEDS) {
          if (w.enableRc == TWRC_FAILURE) return TWRC_FAILURE;
          w.showUI = static_cast<TW_USERINTERFACE*>(data)->ShowUI != 0;
          // The first scan the user makes, queued under the world's address so event calls can
          // tell it from other windows' messages.
          PostMessage(w_.get(), 1);
          return w.enableRc;
        }
        // Any other user-interface message drops this world's queued messages and succeeds.
        RemoveMessages(w_.get());
        return TWRC_SUCCESS;
      case DAT_EVENT: {
        auto* event = static_cast<TW_EVENT*>(data);
        const auto* m = static_cast<const MSG*>(event->pEvent);
        // A message for another window is left alone and stays in the queue.
        if (m->hwnd != w_.get()) return TWRC_NOTDSEVENT;
        if (m->message == 1) {
          event->TWMessage = MSG_XFERREADY;
          w.pending = w.pagesPerScan;
          ++w.scans;
        } else {
          event->TWMessage = MSG_CLOSEDSREQ;
        }
        return TWRC_DSEVENT;
      }
      case DAT_IMAGENATIVEXFER: {
        // Takes the next scripted answer; once the deque is empty, every transfer succeeds.
        const TW_UINT16 rc = w.gets.empty() ? TWRC_XFERDONE : w.gets.front();
        if (!w.gets.empty()) w.gets.pop_front();
        // Only a finished transfer hands over a picture block.
        if (rc == TWRC_XFERDONE) {
          // Each picture a little wider than the one before, to tell them apart.
          DibBuilder dib(2 + w.delivered++, 3, DibKind::Gray8, 100, 100);
          *static_cast<TW_HANDLE*>(data) = dib.release();
        }
        if (rc == TWRC_FAILURE) w.condition = TWCC_OPERATIONERROR;
        return rc;
      }
      case DAT_PENDINGXFERS: {
        auto* p = static_cast<TW_PENDINGXFERS*>(data);
        // MSG_ENDXFER takes one page off and never goes below zero; any other message clears them
        // all. With pagesPerScan 3, three end calls leave 2, 1, then 0.
        w.pending = msg == MSG_ENDXFER ? std::max(0, w.pending - 1) : 0;
        p->Count = TW_UINT16(w.pending);
        // After the last page, with the dialog shown, queues 1 for another scan while scans <
        // scansBeforeClose, and 2 otherwise. With scansBeforeClose 2, scan 1 is followed by 1 and
        // scan 2 by 2, which becomes a close request.
        if (w.pending == 0 && w.showUI) PostMessage(w_.get(), w.scans < w.scansBeforeClose ? 1 : 2);
        return TWRC_SUCCESS;
      }
      case DAT_CAPABILITY: {
        auto* c = static_cast<TW_CAPABILITY*>(data);
        auto it = w.caps.find(c->Cap);
        // A set reads the caller's container as a one-value and stores it in that form, whatever
        // container type the caller sent.
        if (msg == MSG_SET) {
          TW_ONEVALUE one;
          std::memcpy(&one, GlobalLock(c->hContainer), sizeof one);
          GlobalUnlock(c->hContainer);
          // 260 is kept as 300, and 410 is kept as 400.
          if (c->Cap == ICAP_XRESOLUTION || c->Cap == ICAP_YRESOLUTION) {
            // The source keeps the nearest of its steps of 100.
            TW_FIX32 f;
            std::memcpy(&f, &one.Item, 4);
            f = toFix32(std::round(fromFix32(f) / 100) * 100);
            std::memcpy(&one.Item, &f, 4);
          }
          w.caps[c->Cap] = FakeWorld::Container{TWON_ONEVALUE, QByteArray(reinterpret_cast<char*>(&one), sizeof one)};
          return TWRC_SUCCESS;
        }
        if (it == w.caps.end()) {
          w.condition = TWCC_CAPUNSUPPORTED;
          return TWRC_FAILURE;
        }
        c->ConType = it->second.conType;
        // A get hands out a fresh block holding a copy of the stored bytes. The caller must free
        // it, or the scanner tests' block count fails.
        c->hContainer = GlobalAlloc(it->second.bytes.size());
        std::memcpy(GlobalLock(c->hContainer), it->second.bytes.constData(), it->second.bytes.size());
        GlobalUnlock(c->hContainer);
        return TWRC_SUCCESS;
      }
      // The layout is stored as given and returned as stored; before any set it reads as all
      // zeros.
      case DAT_IMAGELAYOUT:
        if (msg == MSG_SET) {
          layout_ = *static_cast<TW_IMAGELAYOUT*>(data);
        } else {
          *static_cast<TW_IMAGELAYOUT*>(data) = layout_;
        }
        return TWRC_SUCCESS;
    }
    return TWRC_FAILURE;
  }

 private:
  // Ids are 1-based; at() throws for an index past the list.
  void fill(TW_IDENTITY& id, int i) {
    std::memset(&id, 0, sizeof id);
    id.Id = TW_UINT32(i + 1);
    setString(id.ProductName, w_->sources.at(i));
  }
  std::shared_ptr<FakeWorld> w_;
  int next_ = 0;
  TW_IMAGELAYOUT layout_{};
};

inline FakeWorld::Container oneValue(TW_UINT16 type, TW_UINT32 item) {
  TW_ONEVALUE v{type, item};
  return {TWON_ONEVALUE, QByteArray(reinterpret_cast<char*>(&v), sizeof v)};
}

// current is not checked against the item count, so a test can give an index past the end. Each
// item is appended as two bytes after the header.
inline FakeWorld::Container enumeration(TW_UINT16 type, std::vector<TW_UINT16> items, TW_UINT32 current) {
  TW_ENUMERATION e{type, TW_UINT32(items.size()), current, 0};
  QByteArray bytes(reinterpret_cast<char*>(&e), sizeof e);
  bytes.append(reinterpret_cast<const char*>(items.data()), qsizetype(items.size() * 2));
  return {TWON_ENUMERATION, bytes};
}

}  // namespace testutil
