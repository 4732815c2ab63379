/*
 * Describes one field as a label, type letter, width and decimals fixed at construction. The
 * accessors only read them back: NAME, CAPTION, DESCRIPTION and HELPCONTEXT come from the label,
 * and LABEL and HYPERLABEL_ return the same label.
 */
#pragma once

#include "db/hyperlabel.h"

namespace db {

// The description of one field: its label, type letter, width and decimals.
class FIELDSPEC {
 public:
  FIELDSPEC(const HYPERLABEL& label, char type, int length, int decimals);
  virtual ~FIELDSPEC();

  const HYPERLABEL& LABEL() const { return label_; }
  const HYPERLABEL& HYPERLABEL_() const { return label_; }
  QString NAME() const { return label_.NAME; }
  QString CAPTION() const { return label_.CAPTION; }
  QString DESCRIPTION() const { return label_.DESCRIPTION; }
  QString HELPCONTEXT() const { return label_.HELPCONTEXT; }
  char VALTYPE() const { return type_; }
  int LENGTH() const { return length_; }
  int DECIMALS() const { return decimals_; }

 private:
  HYPERLABEL label_;
  char type_;
  int length_;
  int decimals_;
};

}  // namespace db
