/*
 * Takes the user through each pool state before a bingo print and settles how many copies it
 * prints. begin checks the set first, then loops. In each pass openPoolAsking opens the working
 * pool: it retries while another workstation holds it, makes a fresh pool from the installed one
 * when the working pool is missing, and does the same for a damaged one if the user agrees. If the
 * remaining boards cannot cover the copies, the pool is closed again. The user then chooses
 * between the boards left, a fresh pool and printing nothing. The refreshed flag offers a fresh
 * pool in the short-pool questions at most once per call to begin.
 */
#include "designers/bingo/cardboards.h"

#include <QLocale>

#include "bingo/bingoset.h"
#include "gui/ask.h"

namespace designers {

namespace {
using bingo::PoolState;

QString quoted(const QString& file) { return QLatin1Char('"') + file + QLatin1Char('"'); }

QString copiesText(int n) { return n == 1 ? QStringLiteral("1 copy") : QStringLiteral("%1 copies").arg(n); }

const QString kRepeatWarning = QStringLiteral("cards printed earlier may then repeat");

// Every refusal passed through here ends with the same sentence, so the user knows nothing went
// out.
void tellNothingPrinted(QWidget* owner, const QString& caption, const QString& text) {
  gui::messageBox(owner, caption, text + QStringLiteral(" Nothing is printed."), gui::Icon::Warning);
}

// What keeps the installed pool from giving a fresh one, naming its file.
QString installedFault(const PoolState& s) {
  if (s.kind == PoolState::Missing)
    return QStringLiteral("the installed board pool %1 is missing from the data folder").arg(quoted(s.file));
  return QStringLiteral("the installed board pool %1 cannot be read: %2").arg(quoted(s.file), s.why);
}

// Only the first character changes; an empty text comes back as it is.
QString capitalized(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// A fresh working pool cannot be made: said with the file at fault, mostly the installed
// pool, otherwise the working pool that could not be written. `before` says what needed it.
void tellInstalled(QWidget* owner, const PoolState& s, const QString& before = QString()) {
  // With a `before` text, the message reads as that text, then ", and a fresh pool cannot be
  // started: ", then the installed pool's fault, capitalized and ending with a full stop.
  const QString prefix = before.isEmpty() ? QString() : before + QStringLiteral(", and a fresh pool cannot be started: ");
  // A state that names another file than the installed pool means the installed pool was read but
  // the fresh working pool could not be written. That message drops the prefix.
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
  // The installed pool not being ready comes first; otherwise the only remaining reason is that
  // this call has already refreshed once.
  if (!installed.ready()) return QStringLiteral("A fresh pool cannot be started: ") + installedFault(installed) + '.';
  return QStringLiteral("A fresh pool from the installed pool %1 has been started for this print already.")
      .arg(quoted(installed.file));
}

// The pool cannot take a print's marks: no fresh pool is offered, it could not be made either.
void tellUnwritable(QWidget* owner, const PoolState& s) {
  tellNothingPrinted(owner, QStringLiteral("Board pool cannot be written"),
                     QStringLiteral("The board pool %1 cannot be written: %2. Each board a print uses is marked "
                                    "spent there, so that no card repeats.")
                         .arg(quoted(s.file), s.why));
}

// Another workstation's print holds the pool: TRUE when the user chooses Retry.
bool retryInUse(QWidget* owner, const PoolState& s) {
  // Only the Retry answer counts; any other answer is taken as giving up.
  return gui::messageBox(owner, QStringLiteral("Board pool in use"),
                         QStringLiteral("The board pool %1 is in use by a print on another workstation. "
                                        "Choose Retry once that print has finished.")
                             .arg(quoted(s.file)),
                         gui::Icon::Warning, gui::Buttons::RetryCancel) == gui::Retry;
}
}  // namespace

CardBoards::CardBoards(const bingo::BingoSet& set) : BoardRun(set) {}

bool CardBoards::freshPoolAsking(QWidget* owner) {
  // The loop repeats only while the pool is in use and the user retries; every other state
  // returns.
  for (;;) {
    const PoolState s = bingo::BoardPool::REFRESH();
    if (s.ready()) return true;
    if (s.kind == PoolState::InUse) {
      if (retryInUse(owner, s)) continue;
      return false;
    }
    // Missing or unreadable states go to tellInstalled, which names whichever file failed.
    if (s.kind == PoolState::Unwritable) tellUnwritable(owner, s);
    else tellInstalled(owner, s);
    return false;
  }
}

bool CardBoards::openPoolAsking(QWidget* owner) {
  for (;;) {
    // Each pass reopens the pool, so the state after a refresh or a retry is checked again instead
    // of being assumed.
    const PoolState s = openPool();
    switch (s.kind) {
      case PoolState::Ready:
        return true;
      case PoolState::InUse:
        if (!retryInUse(owner, s)) return false;
        break;
      case PoolState::Missing:
        // The first print on this workstation: there is nothing to replace.
        if (!freshPoolAsking(owner)) return false;
        break;
      case PoolState::Unwritable:
        tellUnwritable(owner, s);
        return false;
      case PoolState::Unreadable:
        // Replacing a damaged pool needs a Yes, because the fresh pool may repeat cards printed
        // earlier.
        if (gui::messageBox(owner, QStringLiteral("Board pool damaged"),
                            QStringLiteral("The board pool %1 cannot be read: %2.\n\nStart a fresh pool from the "
                                           "installed pool %3? If you do, %4.")
                                .arg(quoted(s.file), s.why, quoted(bingo::InstalledPoolName), kRepeatWarning),
                            gui::Icon::Question, gui::Buttons::YesNo) != gui::Yes)
          return false;
        if (!freshPoolAsking(owner)) return false;
        break;
    }
  }
}

int CardBoards::begin(const layouts::LayoutSlots& layout, int copies, int copiesPerSheet, QWidget* owner) {
  // Ends any previous run before this one starts.
  end();
  // The set is checked before any pool is opened, so an unreadable set never reaches the pool.
  if (!set().fault().isEmpty()) {
    tellNothingPrinted(owner, QStringLiteral("Bingo set unreadable"),
                       set().fault() + QStringLiteral(". The cards would print without their numbers."));
    return 0;
  }
  // Zero or negative copies print nothing, and no message is shown.
  if (copies <= 0) return 0;
  const int cards = GETNUMBOARDS(layout);
  bool refreshed = false;
  for (;;) {
    if (!openPoolAsking(owner)) return 0;
    const qint64 left = remaining();
    const int allowed = bingo::MAXCOPIES(left, cards, copiesPerSheet);
    // When enough boards remain, the pool stays open and the run goes ahead holding it.
    if (copies <= allowed) return copies;
    // The pool is closed before any question, so it is not held while a message box waits.
    closePool();

    // Too few boards left. More than the whole installed pool gives is refused outright.
    const PoolState installed = bingo::BoardPool::INSTALLED();
    const QString file = quoted(bingo::WorkingPoolName);
    const QString fresh = quoted(bingo::InstalledPoolName);
    // When even a full installed pool cannot cover the request, no choice is offered. An installed
    // pool that is not ready skips this test and is reported further on.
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
    // A fresh pool is offered at most once per begin; after that, a short pool can only be taken
    // as it stands.
    const bool canFresh = installed.ready() && !refreshed;
    const QString leftText =
        left == 0   ? QStringLiteral("The board pool %1 has no boards left").arg(file)
        : left == 1 ? QStringLiteral("Only 1 board is left in the board pool %1").arg(file)
                    : QStringLiteral("Only %1 boards are left in the board pool %2").arg(left).arg(file);
    // There is nothing to print and nothing to refresh from; the message says which file is at
    // fault.
    if (!canFresh && allowed == 0) {
      if (!installed.ready()) tellInstalled(owner, installed, leftText);
      else
        tellNothingPrinted(owner, QStringLiteral("Board pool used up"), leftText + QStringLiteral(". ") + noFreshPool(installed));
      return 0;
    }
    const QString enough = QStringLiteral(": enough for %1 of the %2 asked for.").arg(copiesText(allowed)).arg(copies);
    // Cancel stays unless the user picks otherwise, so a No to the used-up question prints
    // nothing.
    int answer = gui::Cancel;  // Yes: the boards that remain; No: a fresh pool
    if (allowed == 0) {
      // With no boards left, a Yes here asks for a fresh pool, so it is stored as No in the shared
      // answer coding.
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
      // The pool was closed for the question and is reopened here. If it is now too short for even
      // one copy, the loop starts over with the new count.
      if (!openPoolAsking(owner)) return 0;
      // Another print may have taken boards meanwhile.
      const int now = bingo::MAXCOPIES(remaining(), cards, copiesPerSheet);
      // Never more than the user agreed to, and never more than now remains; agreeing to 4 when 3
      // now remain gives 3.
      if (now >= 1) return std::min(allowed, now);
      closePool();
      continue;
    }
    // Any answer other than No prints nothing.
    if (answer != gui::No) return 0;
    if (!freshPoolAsking(owner)) return 0;
    // The loop then reopens the fresh pool and checks it against the copies again.
    refreshed = true;
  }
}

}  // namespace designers
