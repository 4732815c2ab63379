/*
 * Builds the bingo sets table's server by expanding the STN_BSETS_FIELDS list several times over:
 * once for the field classes' constructors, once for the field descriptions, once for the declared
 * structure and once for the named accessors. Because every expansion walks the same list, all
 * four stay in the table's field order.
 */
#include "bingo/bsets.h"

namespace bingo {

namespace {
db::HYPERLABEL labelOf(const char* name) {
  const QString n = QString::fromLatin1(name);
  return db::HYPERLABEL{n, n.left(1) + n.mid(1).toLower(), QString(), QStringLiteral("bsets_") + n};
}
}  // namespace

#define STN_BSETS_FIELD(NAME, TYPE, LEN, DEC) \
  BSETS_##NAME::BSETS_##NAME() : db::FIELDSPEC(labelOf(#NAME), TYPE, LEN, DEC) {}
STN_BSETS_FIELDS(STN_BSETS_FIELD)
#undef STN_BSETS_FIELD

BSETS::BSETS(std::optional<QString> file, std::optional<bool> shared, std::optional<bool> readOnly,
             std::optional<QString> driver) {
  // These defaults must come before INIT, since INIT overrides only the arguments actually given.
  CDBFPATH.clear();
  CNAME = SetsTableName;
  XDRIVER = QStringLiteral("DBFNTX");
  LREADONLYMODE = false;
  LSHAREDMODE = std::nullopt;
  NORDER = 0;
  LABEL() = db::HYPERLABEL{QStringLiteral("BSETS"), QStringLiteral("bsets"), QString(), QStringLiteral("bsets")};
  INIT(std::move(file), shared, readOnly, std::move(driver));
}

// Each entry carries a newly made field spec object and uses the field's name for both text slots.
std::vector<db::FieldDescEntry> BSETS::FIELDDESC() const {
  std::vector<db::FieldDescEntry> d;
#define STN_BSETS_FIELD(NAME, TYPE, LEN, DEC) \
  d.push_back({QStringLiteral(#NAME), QStringLiteral(#NAME), std::make_shared<BSETS_##NAME>()});
  STN_BSETS_FIELDS(STN_BSETS_FIELD)
#undef STN_BSETS_FIELD
  return d;
}

db::Structure BSETS::STRUCTURE() {
  db::Structure s;
#define STN_BSETS_FIELD(NAME, TYPE, LEN, DEC) s.push_back({QStringLiteral(#NAME), TYPE, LEN, DEC});
  STN_BSETS_FIELDS(STN_BSETS_FIELD)
#undef STN_BSETS_FIELD
  return s;
}

// Each accessor reaches its field by its name string through FIELDGET or FIELDPUT, not by
// position.
#define STN_BSETS_ACCESS(NAME, TYPE, LEN, DEC)                                      \
  QVariant BSETS::NAME() const { return FIELDGET(QStringLiteral(#NAME)); }          \
  bool BSETS::NAME(const QVariant& v) { return FIELDPUT(QStringLiteral(#NAME), v); }
STN_BSETS_FIELDS(STN_BSETS_ACCESS)
#undef STN_BSETS_ACCESS

}  // namespace bingo
