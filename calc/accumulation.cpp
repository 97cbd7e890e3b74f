// F_REDCALRE and the accumulation of a declaration set (see accumulation.h).
#include "calc/accumulation.h"

#include "calc/list_records.h"
#include "calc/section_rules.h"

namespace calc {

void reset_calculation(CalcState& s, std::size_t set_size) {
  s.A_LIQUI.clear();
  s.A_DC.clear();
  s.A_APARTADO.clear();
  s.A_PAGINA.clear();
  s.declarants.assign(set_size, DeclarantArrays{});
  s.MPROFESI = 0;
  s.MGANANCIA = 0;
  s.MTRABAJOS = 0;
  s.MTRABAUNO = 0;
  s.M_ASISMAX = 0;
  s.MTIPMEDA = s.MTIPMEDB = s.MTIPMEDC = s.MTIPGEN = 0;
  s.MPENSION = '-';
}

xb::Status accumulate_sections(CalcState& s, const CalcContext& ctx, std::string_view set) {
  return read_declaration_set(ctx, set, sections_wanted, [&s](const SectionGroup& g) { F_ACUMRENT(s, g); });
}

xb::Status F_REDCALRE(CalcState& s, const CalcContext& ctx, std::string_view set) {
  reset_calculation(s, set.size());
  auto period_end = read_period_end(ctx);
  if (!period_end) return period_end.status();
  if (xb::Status st = accumulate_sections(s, ctx, set); !st) return st;
  compute_tax_bases(s);
  decide_obligation(s, *period_end);
  mark_pages(s);
  return {};
}

}  // namespace calc
