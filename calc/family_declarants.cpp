// The declarant list of a family (see family_declarants.h).
#include "calc/family_declarants.h"

namespace calc {
namespace {

constexpr int kChildRows = 6;

xb::Result<bool> marked(const xb::Table& t, const std::string& field) {
  auto v = t.text(field);
  if (!v) return v.status();
  return !v->empty() && (*v)[0] == '+';
}

}  // namespace

xb::Result<std::string> declarant_list_of(const xb::Table& lista) {
  auto spouse = marked(lista, "CONYUCLA");
  if (!spouse) return spouse.status();
  std::string list = *spouse ? "012" : "1";
  for (int n = 1; n <= kChildRows; ++n) {
    auto child = marked(lista, "HIJO" + std::to_string(n) + "CLA");
    if (!child) return child.status();
    if (*child) list += static_cast<char>('0' + n + 2);
  }
  return list;
}

xb::Result<std::string> read_declarant_list(xb::Table& lista, int family) {
  const xb::Table::ReadBatch batch(lista);  // one index lock for the scan
  auto found = lista.seek_number(family);
  if (!found) return found.status();
  for (; !lista.eof();) {
    auto number = lista.number("RENTANUM");
    if (!number) return number.status();
    if (static_cast<int>(*number) != family) break;
    auto declarant = lista.number("DECLANUM");
    if (!declarant) return declarant.status();
    if (*declarant == 0) return declarant_list_of(lista);
    if (xb::Status s = lista.skip(1); !s) return s;
  }
  return xb::Status(xb::Errc::not_found, "family " + std::to_string(family) + " does not exist");
}

}  // namespace calc
