#pragma once
// ZELSTRINGLIST: a list of text lines over ZELARRAY. The whole list reads and writes as
// one text in which every line ends with CR LF; a line stored through the list never
// holds a CR LF pair; on request each tab of a stored text becomes one blank.

#include <QString>

#include "utilities/zelarray.h"

namespace utilities {

// Splits `text` at every `separator`. Each part before a separator is a line, empty or
// not; what follows the last separator is a line only when it holds something other
// than blanks, tabs, CR and LF.
ValueArray TEXTTOARRAY(const QString& text, const QString& separator);

class ZELSTRINGLIST : public ZELARRAY {
 public:
  // An empty list; a text argument is then written through TEXTVALUE.
  explicit ZELSTRINGLIST(const Value& text = {}, bool tabsToBlank = false);

  using ZELARRAY::CURRENT;

  // The value's text form, stored as it is (no CR LF removal, no tab rule).
  void ADD(const Value& value) override;
  void APPEND() override;  // an empty line
  // Writes a text through TEXTVALUE; returns the text before.
  Value FILLUSING(const Value& text) override;
  void INS(const Value& text, std::optional<int64_t> position = std::nullopt) override;
  void INSERT(const Value& text, std::optional<int64_t> position = std::nullopt) override;
  Value PUT(uint32_t position, const Value& value) override;
  Value REPLACE(const Value& value, std::optional<uint32_t> position = std::nullopt) override;
  Value SETAT(const Value& value, uint32_t position) override;
  Value CURRENT(const Value& text) override;

  virtual uint32_t COUNT();
  // Every line followed by CR LF; leaves the position on the last line.
  virtual QString TEXTVALUE();
  // Replaces the lines by those of `text`; returns the text rebuilt from them.
  virtual QString TEXTVALUE(const QString& text);
  // The first line that begins with `text`, both in lower case; 0 when none.
  virtual uint32_t SCANLOWER(const QString& text);

  bool LTABSTOBLANK = false;
};

}  // namespace utilities
