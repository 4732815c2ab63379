#pragma once
// The mirrored text format: the character and paragraph format of the rich-text
// selection that the program's tool bar shows. The shell keeps it; rich-text blocks
// and the font sample reach it through this interface, since they sit below the shell.

#include <QString>

namespace canvas {

class TextFormatSink {
 public:
  virtual ~TextFormatSink() = default;

  QString SFACE;  // face name
  int NPTS = 0;   // points
  bool LBOLD = false;
  bool LITALIC = false;
  bool LUNDERLINE = false;
  int NRED = 0;  // text colour components 0-255
  int NGREEN = 0;
  int NBLUE = 0;
  int NALIGN = 0;  // 1 left, 2 right, 3 centre, 4 justify

  // Shows size, face, bold, italic and underline.
  virtual void SETFONTINFO() = 0;
  // Shows the alignment of NALIGN.
  virtual void SETALIGNMENT() = 0;
};

// The program's one text format: the shell registers itself when it is built and
// withdraws when it goes. Null while there is none; its readers then do nothing.
void setTextFormatSink(TextFormatSink* sink);
TextFormatSink* textFormatSink();

}  // namespace canvas
