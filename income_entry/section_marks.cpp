// F_MOSTRARE: "->" beside every line of the income-data menu whose sections
// hold data for the family, from the section flags of a calculation of the
// whole family's declaration set.
//
// The calculation only reads the tables; the family list is put back on
// the record it stood on. A calculation that fails leaves every mark blank.
#include <array>
#include <memory>

#include "calc/accumulation.h"
#include "income_entry/screens.h"
#include "store/data_files.h"

namespace income {
namespace {

// A menu line's marker place and the section flags that mark it.
struct Mark {
  int row, col;
  std::array<int, 4> flags;  // 0 ends the list
};
constexpr std::array<Mark, 26> kMarks{{
    {8, 1, {1}},   {9, 1, {3}},   {10, 1, {13}}, {11, 1, {2, 35}}, {12, 1, {4}},   {13, 1, {5}},
    {14, 1, {7}},  {15, 1, {8}},  {16, 1, {9}},  {17, 1, {14}},    {18, 1, {15}},  {19, 1, {16}},
    {20, 1, {17}}, {8, 38, {19}}, {9, 38, {36, 25, 21}}, {10, 38, {23, 24, 37, 38}}, {11, 38, {26, 22}},
    {12, 38, {27}}, {13, 38, {28}}, {14, 38, {29}}, {15, 38, {20}}, {16, 38, {30}}, {17, 38, {31}},
    {18, 38, {32}}, {19, 38, {33}}, {20, 38, {34}},
}};

}  // namespace

void F_MOSTRARE(ui::Session& s) {
  xb::Table& renta = *s.areas.get(store::kAreaRenta);
  xb::Table& lista = *s.areas.get(store::kAreaLista);
  const std::uint32_t list_record = lista.recno();
  const std::uint32_t renta_record = renta.recno();
  std::string set = s.MMENUDECLA;
  if (set.starts_with("0")) set.erase(0, 1);
  auto state = std::make_unique<calc::CalcState>();
  state->MOBLDEC = '-';
  calc::CalcContext ctx{renta, lista, static_cast<int>(s.MNUMERO), s.MMENUDECLA};
  const bool calculated = calc::F_REDCALRE(*state, ctx, set).is_ok();
  for (const Mark& m : kMarks) {
    double sum = 0;
    for (int f : m.flags) {
      if (f != 0 && calculated) sum += state->A_APARTADO[static_cast<std::size_t>(f)];
    }
    s.console.say(m.row, m.col, sum > 0 ? "->" : "  ");
  }
  xb::ignore_status(lista.go_to(list_record), "putting the reading position back; a read error shows at the next read");
  xb::ignore_status(renta.go_to(renta_record), "putting the reading position back; a read error shows at the next read");
}

}  // namespace income
