#include "designers/bingo/cardboards.h"

#include <QLocale>

#include "bingo/bingoset.h"
#include "designers/bingo/bingocardobject.h"
#include "gui/ask.h"

namespace designers {

namespace {
using bingo::PoolState;

// The slots of the layout's bingo cards, in slot order.
std::vector<int> cardsOf(const layouts::LayoutSlots& layout) {
  std::vector<int> cards;
  for (int n = 1; n <= layouts::LayoutSlots::Count; ++n)
    if (!layout[n].isFree() && layout[n].descriptor.kindLetter() == BingoCardLetter) cards.push_back(n);
  return cards;
}

QString quoted(const QString& file) { return QLatin1Char('"') + file + QLatin1Char('"'); }

QString copiesText(int n) { return n == 1 ? QStringLiteral("1 copy") : QStringLiteral("%1 copies").arg(n); }

const QString kRepeatWarning = QStringLiteral("cards printed earlier may then repeat");

void tellNothingPrinted(QWidget* owner, const QString& caption, const QString& text) {
  gui::messageBox(owner, caption, text + QStringLiteral(" Nothing is printed."), gui::Icon::Warning);
}

// What keeps the installed pool from giving a fresh one, naming its file.
QString installedFault(const PoolState& s) {
  if (s.kind == PoolState::Missing)
    return QStringLiteral("the installed board pool %1 is missing from the data folder").arg(quoted(s.file));
  return QStringLiteral("the installed board pool %1 cannot be read: %2").arg(quoted(s.file), s.why);
}

QString capitalized(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// A fresh working pool cannot be made: said with the file at fault, mostly the installed
// pool, otherwise the working pool that could not be written. `before` says what needed it.
void tellInstalled(QWidget* owner, const PoolState& s, const QString& before = QString()) {
  const QString prefix = before.isEmpty() ? QString() : before + QStringLiteral(", and a fresh pool cannot be started: ");
  if (s.file != bingo::InstalledPoolName)
    tellNothingPrinted(owner, QStringLiteral("Board pool not made"),
                       QStringLiteral("A fresh board pool %1 cannot be made: %2.").arg(quoted(s.file), s.why));
  else
    tellNothingPrinted(owner,
                       s.kind == PoolState::Missing ? QStringLiteral("Board pool missing")
                                                    : QStringLiteral("Board pool damaged"),
                       capitalized(prefix + installedFault(s)) + QLatin1Char('.'));
}

// Why a question about a short pool offers no fresh pool.
QString noFreshPool(const PoolState& installed) {
  if (!installed.ready()) return QStringLiteral("A fresh pool cannot be started: ") + installedFault(installed) + '.';
  return QStringLiteral("A fresh pool from the installed pool %1 has been started for this print already.")
      .arg(quoted(installed.file));
}

// Another workstation's print holds the pool: TRUE when the user chooses Retry.
bool retryInUse(QWidget* owner, const PoolState& s) {
  return gui::messageBox(owner, QStringLiteral("Board pool in use"),
                         QStringLiteral("The board pool %1 is in use by a print on another workstation. "
                                        "Choose Retry once that print has finished.")
                             .arg(quoted(s.file)),
                         gui::Icon::Warning, gui::Buttons::RetryCancel) == gui::Retry;
}
}  // namespace

CardBoards::CardBoards(const bingo::BingoSet& set) : set_(set) {}

int CardBoards::GETNUMBOARDS(const layouts::LayoutSlots& layout) { return int(cardsOf(layout).size()); }

bool CardBoards::freshPool(QWidget* owner) {
  for (;;) {
    const PoolState s = bingo::BoardPool::REFRESH();
    if (s.ready()) return true;
    if (s.kind == PoolState::InUse) {
      if (retryInUse(owner, s)) continue;
      return false;
    }
    tellInstalled(owner, s);
    return false;
  }
}

bool CardBoards::openPool(QWidget* owner) {
  for (;;) {
    const PoolState s = pool_.open();
    switch (s.kind) {
      case PoolState::Ready:
        return true;
      case PoolState::InUse:
        if (!retryInUse(owner, s)) return false;
        break;
      case PoolState::Missing:
        // The first print on this workstation: there is nothing to replace.
        if (!freshPool(owner)) return false;
        break;
      case PoolState::Unreadable:
        if (gui::messageBox(owner, QStringLiteral("Board pool damaged"),
                            QStringLiteral("The board pool %1 cannot be read: %2.\n\nStart a fresh pool from the "
                                           "installed pool %3? If you do, %4.")
                                .arg(quoted(s.file), s.why, quoted(bingo::InstalledPoolName), kRepeatWarning),
                            gui::Icon::Question, gui::Buttons::YesNo) != gui::Yes)
          return false;
        if (!freshPool(owner)) return false;
        break;
    }
  }
}

int CardBoards::begin(const layouts::LayoutSlots& layout, int copies, int copiesPerSheet, QWidget* owner) {
  end();
  if (!set_.fault().isEmpty()) {
    tellNothingPrinted(owner, QStringLiteral("Bingo set unreadable"),
                       set_.fault() + QStringLiteral(". The cards would print without their numbers."));
    return 0;
  }
  if (copies <= 0) return 0;
  const int cards = GETNUMBOARDS(layout);
  bool refreshed = false;
  for (;;) {
    if (!openPool(owner)) return 0;
    const qint64 left = pool_.remaining();
    const int allowed = bingo::MAXCOPIES(left, cards, copiesPerSheet);
    if (copies <= allowed) return copies;
    pool_.close();

    // Too few boards left. More than the whole installed pool gives is refused outright.
    const PoolState installed = bingo::BoardPool::INSTALLED();
    const QString file = quoted(bingo::WorkingPoolName);
    const QString fresh = quoted(bingo::InstalledPoolName);
    if (installed.ready() && copies > bingo::MAXCOPIES(installed.boards, cards, copiesPerSheet)) {
      gui::messageBox(owner, QStringLiteral("Insufficient board configurations"),
                      QStringLiteral("There are not enough unique board configurations to produce the requested "
                                     "number of forms") +
                          QStringLiteral(".\n\nEven a fresh pool from the installed pool %1, %2 boards, gives only %3.")
                              .arg(fresh, QLocale(QLocale::English).toString(installed.boards),
                                   copiesText(bingo::MAXCOPIES(installed.boards, cards, copiesPerSheet))),
                      gui::Icon::Warning);
      return 0;
    }
    const bool canFresh = installed.ready() && !refreshed;
    const QString leftText =
        left == 0   ? QStringLiteral("The board pool %1 has no boards left").arg(file)
        : left == 1 ? QStringLiteral("Only 1 board is left in the board pool %1").arg(file)
                    : QStringLiteral("Only %1 boards are left in the board pool %2").arg(left).arg(file);
    if (!canFresh && allowed == 0) {
      if (!installed.ready()) tellInstalled(owner, installed, leftText);
      else
        tellNothingPrinted(owner, QStringLiteral("Board pool used up"), leftText + QStringLiteral(". ") + noFreshPool(installed));
      return 0;
    }
    const QString enough = QStringLiteral(": enough for %1 of the %2 asked for.").arg(copiesText(allowed)).arg(copies);
    int answer = gui::Cancel;  // Yes: the boards that remain; No: a fresh pool
    if (allowed == 0) {
      if (gui::messageBox(owner, QStringLiteral("Board pool used up"),
                          leftText + QStringLiteral(", too few for one copy.\n\nStart a fresh pool from the installed "
                                                    "pool %1 and print %2? If you do, %3.")
                                         .arg(fresh, copiesText(copies), kRepeatWarning),
                          gui::Icon::Question, gui::Buttons::YesNo) == gui::Yes)
        answer = gui::No;
    } else if (canFresh) {
      answer = gui::messageBox(owner, QStringLiteral("Board pool short"),
                               leftText + enough +
                                   QStringLiteral("\n\nYes prints the %1 they allow. No starts a fresh pool from the "
                                                  "installed pool %2 and prints all %3; %4. Cancel prints nothing.")
                                       .arg(copiesText(allowed), fresh)
                                       .arg(copies)
                                       .arg(kRepeatWarning),
                               gui::Icon::Question, gui::Buttons::YesNoCancel);
    } else if (gui::messageBox(owner, QStringLiteral("Board pool short"),
                               leftText + enough + QStringLiteral("\n\n") + noFreshPool(installed) +
                                   QStringLiteral(" Print the %1 they allow?").arg(copiesText(allowed)),
                               gui::Icon::Question, gui::Buttons::YesNo) == gui::Yes) {
      answer = gui::Yes;
    }
    if (answer == gui::Yes) {
      if (!openPool(owner)) return 0;
      // Another print may have taken boards meanwhile.
      const int now = bingo::MAXCOPIES(pool_.remaining(), cards, copiesPerSheet);
      if (now >= 1) return std::min(allowed, now);
      pool_.close();
      continue;
    }
    if (answer != gui::No) return 0;
    if (!freshPool(owner)) return 0;
    refreshed = true;
  }
}

void CardBoards::end() {
  pool_.close();
  spent_ = false;
  boardsBefore_ = 0;
  boardsTaken_ = 0;
}

bool CardBoards::takeForCopy(const layouts::LayoutSlots& layout, CopyContext& copy, QWidget* owner) {
  boardsBefore_ += boardsTaken_;
  boardsTaken_ = 0;
  copy.boards.clear();
  copy.board = boardsBefore_;
  if (!pool_.isOpen()) return false;
  const std::vector<int> cards = cardsOf(layout);
  std::vector<QString> spots;
  // The free spot as the layout keeps it, also when this workstation lacks the picture.
  for (int n : cards) spots.push_back(layouts::readBingoText(layout[n].text).freeSpot.left(100).trimmed());
  const auto boards = pool_.takeForCopy(set_, spots);
  if (!boards) {
    // Nothing more is printed from this pool in this run, rather than a card without numbers.
    // The copies drawn before this one keep their boards.
    QString why = pool_.error();
    if (!pool_.spendHeld()) why += QStringLiteral("; ") + pool_.error();
    gui::messageBox(owner, QStringLiteral("Board pool used up"),
                    QStringLiteral("Printing stops here, so that no bingo card is printed without numbers or "
                                   "twice: %1 (board pool %2).")
                        .arg(why, quoted(bingo::WorkingPoolName)),
                    gui::Icon::Warning);
    pool_.close();
    spent_ = true;
    return false;
  }
  for (size_t i = 0; i < cards.size(); ++i) copy.boards[cards[i]] = (*boards)[i];
  boardsTaken_ = int(cards.size());
  return true;
}

bool CardBoards::spendDrawn(QWidget* owner) {
  if (!pool_.isOpen() || pool_.spendHeld()) return true;
  gui::messageBox(owner, QStringLiteral("Board pool not written"),
                  QStringLiteral("Printing stops here: the boards of the cards just printed cannot be marked as "
                                 "used in the board pool %1 (%2), so they may come back in a later print unless "
                                 "a fresh pool is started.")
                      .arg(quoted(bingo::WorkingPoolName), pool_.error()),
                  gui::Icon::Warning);
  pool_.close();
  spent_ = true;
  return false;
}

}  // namespace designers
