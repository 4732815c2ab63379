/*
 * Holds the fixed twelve-field address record as a static table, which is built on first call and
 * shared by reference. It also builds a new file's structure from that table and checks or
 * converts the state and phone values the address editor shows and stores.
 */
#include "merge/addressrecord.h"

namespace merge {

const std::array<AddressField, 12>& ADDRESSFIELDS() {
  static const std::array<AddressField, 12> fields{{
      {"TYPE", "Type", 'C', 5},
      {"FIRSTNAME", "Firstname", 'C', 20},
      {"LASTNAME", "Lastname", 'C', 20},
      {"COMPANY", "Company", 'C', 35},
      {"ADDRESS1", "Address1", 'C', 35},
      {"ADDRESS2", "Address2", 'C', 35},
      {"CITY", "City", 'C', 20},
      {"STATE", "State", 'C', 2},
      {"ZIP", "Zip", 'C', 10},
      {"PHONE", "Phone", 'C', 12},
      {"EMAIL", "Email", 'C', 42},
      {"LIST", "List", 'L', 1},
  }};
  return fields;
}

db::Structure ADDRESSSTRUCTURE() {
  db::Structure s;
  // The array's order becomes the file's field order, and each field gets zero decimals.
  for (const AddressField& f : ADDRESSFIELDS()) s.push_back({QString::fromLatin1(f.name), f.type, f.width, 0});
  return s;
}

bool ISADDRESSSTRUCTURE(const db::Structure& structure) {
  return structure.size() == 12 && structure.front().name.trimmed() == QLatin1String("TYPE") &&
         structure.back().name.trimmed() == QLatin1String("LIST");
}

const std::array<const char*, 59>& STATECODES() {
  static const std::array<const char*, 59> codes{
      "AL", "AK", "AS", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FM", "FL", "GA", "GU", "HI",
      "ID", "IL", "IN", "IA", "KS", "KY", "LA", "ME", "MH", "MD", "MA", "MI", "MN", "MS", "MO",
      "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "MP", "OH", "OK", "OR", "PW", "PA",
      "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VI", "VA", "WA", "WV", "WI", "WY"};
  return codes;
}

bool STATEVALID(const QString& state) {
  // Each code is compared whole, so a pair made of one code's last letter and the list's
  // separator ("K^") is no code.
  if (state.trimmed().isEmpty()) return true;
  // The comparison is exact and case-sensitive on the untrimmed value, so "ca" or " CA" is
  // refused; an all-blank value was already accepted above.
  for (const char* code : STATECODES())
    if (state == QLatin1String(code)) return true;
  return false;
}

namespace {
bool noDigits(const QString& text) {
  for (QChar c : text)
    if (c.isDigit()) return false;
  return true;
}
}  // namespace

bool PHONEVALID(const QString& shown) {
  const QString t = shown.trimmed();
  // Only the trimmed length is checked. "555-123-4567" passes with 12 characters, and "-   -" is
  // what an edit left empty trims to.
  return t.size() == 12 || t.isEmpty() || t == QLatin1String("-   -");
}

// Text without any digit stores as empty, so "   -   -    " stores "" rather than its separators.
QString STOREDPHONE(const QString& shown) { return noDigits(shown) ? QString() : shown.trimmed(); }

QString SHOWNPHONE(const QString& stored) {
  const QString t = stored.trimmed();
  return t == QLatin1String("-   -") ? QString() : t;
}

}  // namespace merge
