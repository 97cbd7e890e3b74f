// Reading a declaration set from the income-element table: for each
// declarant of the set, in set order, the groups of records that share a
// section code, with the multiplier the declarant's records count with.
//
// Invariants:
// - The records of declarant 0 (the couple's common elements) are read, at
//   one half, before the own records of declarant 1 or 2 when the family's
//   declarant list begins with "0"; never otherwise, never for a child.
// - Records whose section code is two blanks are never visited; a group of a
//   section nobody asks for is passed over without being loaded.
// - A group holds every record of one section of one declarant pass, in
//   index order, with VALOR1..VALORn loaded as the caller asked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_context.h"
#include "common/date.h"
#include "common/decimal.h"
#include "xbase/status.h"

namespace calc {

inline constexpr int kValorFields = 84;

// One income element as the calculation reads it.
struct Element {
  std::string texto;
  std::array<double, kValorFields + 1> valor{};  // valor[n] is VALORn; n beyond the loaded ones reads 0

  double v(int n) const { return valor[n]; }
  // VALORfrom + … + VALORto.
  double sum(int from, int to) const {
    double s = 0;
    for (int n = from; n <= to; ++n) s += valor[n];
    return s;
  }
  // The character at TEXTO position p (from 1), blank beyond the text.
  char texto_at(std::size_t p) const { return p <= texto.size() ? texto[p - 1] : ' '; }
  // The type code of work and transfer records (TEXTO position 31).
  char type() const { return texto_at(31); }
};

// The list-record data of a declarant that the calculation reads.
struct PersonData {
  rt::Date DECLANAC = rt::kEmptyDate;
  char DECLADIS = ' ';
  int birth_year() const;  // 0 when the birth date is empty
};

struct SectionGroup {
  std::string apartado;  // two characters
  int M_POS = 1;         // position of the declarant in the set, from 1
  int digit = 0;         // declarant digit at that position
  int read_from = 0;     // declarant whose records these are: 0 (common) or digit
  double M_MUL = 1.0;
  const PersonData* person = nullptr;
  std::vector<Element> records;

  // An amount taken from a record: ROUND(M_MUL × expression, 2).
  double amount(double expression) const { return rt::round_half_away(M_MUL * expression, 2); }
};

// Where the fields the calculation reads lie in a record of `renta`.
struct FieldSpan {
  std::uint32_t offset = 0, length = 0;
  std::string_view in(const std::string& bytes) const { return std::string_view(bytes).substr(offset, length); }
};

struct RentaFields {
  FieldSpan rentanum, declanum, apartado, texto;
  std::array<FieldSpan, kValorFields + 1> valor{};
};

// The records of one family as stored, in the order of the calculation
// index, read once so that several declaration sets of the family (the
// individual returns, the joint one, the quota step's re-reading) are
// calculated without going back to the table. Valid while the family's
// elements do not change.
//
// Each record's amounts are decoded once at load: `valor` holds VALOR1 up
// to VALOR`decoded`, the leading fields that hold numbers; a visit that
// asks for a field beyond them reports the record damaged, as reading it
// from the table would.
class FamilyElements {
 public:
  struct Record {
    int declarant = 0;
    std::string apartado;
    std::string bytes;  // the whole record as stored
    std::array<double, kValorFields + 1> valor{};
    int decoded = 0;
  };
  // Reads every visible record of `family` from `renta` (controlled by the
  // calculation index).
  static xb::Result<FamilyElements> load(xb::Table& renta, int family);
  const std::vector<Record>& records() const { return records_; }
  // Where the fields lie in the records, as resolved at load.
  const RentaFields& fields() const { return fields_; }

 private:
  RentaFields fields_;
  std::vector<Record> records_;
};

// How many VALOR fields a section's records need, or nothing to pass over
// the section.
using SectionWanted = std::function<std::optional<int>(std::string_view apartado)>;
using GroupVisitor = std::function<void(const SectionGroup&)>;

// Reads from ctx.elements when the caller took a snapshot of the family,
// otherwise from the table; takes the declarants' person data as person_of.
xb::Status read_declaration_set(const CalcContext& ctx, std::string_view set, const SectionWanted& wanted,
                                const GroupVisitor& visit);

// Moves `lista` to the list record of declarant `digit` of the family.
xb::Result<PersonData> locate_person(const CalcContext& ctx, int digit);

// The person data of declarant `digit`: from ctx.list when the caller took a
// snapshot of the family list (`lista` is not moved), otherwise located in
// the table.
xb::Result<PersonData> person_of(const CalcContext& ctx, int digit);

}  // namespace calc
