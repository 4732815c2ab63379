#pragma once
// Visual-theme access for the self-painted controls, over the application's QStyle.
// The theme is "loaded" while a style is held; a control draws in the classic look
// without one. Part and state numbers are those of a push button: part 1, states
// 1 normal, 2 hot, 3 pressed, 4 disabled, 5 defaulted.

#include <QRect>
#include <QString>
#include <memory>

class QPainter;
class QStyle;
class QWidget;

namespace utilities {

struct ThemeData;
using HTHEME = std::shared_ptr<ThemeData>;

enum : int { BP_PUSHBUTTON = 1 };
enum : int { PBS_NORMAL = 1, PBS_HOT = 2, PBS_PRESSED = 3, PBS_DISABLED = 4, PBS_DEFAULTED = 5 };
enum : long { S_OK_ = 0, E_FAIL_ = long(0x80004005) };

// TRUE when the platform can draw themed controls (an application style exists).
bool ZELISWINDOWSXP_();
// Takes the application's style once; a second call changes nothing.
void ZELINITXPTHEMES();
bool ZELXPTHEMESLOADED();
// Replaces the style held (null: no theme), for tests and for a program that changes style.
void ZELUSETHEMESTYLE(QStyle* style);

// The theme for a class list; only "BUTTON" is known, anything else gives none.
HTHEME OPENTHEMEDATA(QWidget* window, const QString& classList);
long DRAWTHEMEBACKGROUND(const HTHEME& theme, QPainter& dc, int part, int state, const QRect& rect,
                         const QRect* clip = nullptr);
long CLOSETHEMEDATA(HTHEME& theme);
// `count` -1: the whole text.
long DRAWTHEMETEXT(const HTHEME& theme, QPainter& dc, int part, int state, const QString& text, int count,
                   unsigned flags, unsigned flags2, const QRect& rect);
long GETTHEMEBACKGROUNDCONTENTRECT(const HTHEME& theme, QPainter& dc, int part, int state, const QRect& bounds,
                                   QRect* content);

}  // namespace utilities
