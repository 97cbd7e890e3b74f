// ACABARE's calculation (see finish_returns.h).
#include "calc/family_declarants.h"
#include "calc/finish_returns.h"

#include <functional>
#include <optional>
#include <string_view>

#include "calc/accumulation.h"
#include "calc/cells.h"
#include "calc/quota_stage.h"
#include "calc/section_reading.h"
#include "common/decimal.h"

namespace calc {
namespace {

// A field of the list record and the value the finishing stores in it.
struct StoredField {
  const char* name;
  int decimals;
  double (*value)(const CalcState& s);
};

double cell(const CalcState& s, int n) { return s.A_LIQUI[n]; }

// The result of a return: to pay (> 0) or to refund (< 0).
double result_of(const CalcState& s) { return cell(s, RESULTADO) - cell(s, RESORIGEN); }

// The first-pass amounts; those the quota step reads back are named.
constexpr StoredField kBASEGEN = {"BASEGEN", 2, [](const CalcState& s) { return cell(s, BASIMPGEN); }};
constexpr StoredField kANUHIJOS = {"ANUHIJOS", 2, [](const CalcState& s) { return cell(s, ANUALHIJ); }};
constexpr StoredField kREDULIM = {"REDULIM", 2, [](const CalcState& s) {
                                    return cell(s, REDPATPRO) + cell(s, REDPLANES) + cell(s, REDPLCONY) +
                                           cell(s, REDPLDISC);
                                  }};
constexpr StoredField kREDULIQ = {"REDULIQ", 2, [](const CalcState& s) { return cell(s, REDPLDEPO); }};
constexpr StoredField kBASEESP = {"BASEESP", 2, [](const CalcState& s) { return cell(s, BASIMPAHO); }};
constexpr StoredField kRETENCION = {"RETENCION", 2, [](const CalcState& s) { return cell(s, RETENTOT); }};

constexpr StoredField kFirstPassAmounts[] = {
    {"BASEREN", 2, [](const CalcState& s) { return cell(s, BASGENREN); }},
    {"GANAGEN", 2, [](const CalcState& s) { return cell(s, GANGENNTR) + cell(s, GANGENF4) - cell(s, PERGENPER); }},
    kBASEGEN,
    kANUHIJOS,
    kREDULIM,
    kREDULIQ,
    {"GANAESP", 2, [](const CalcState& s) { return cell(s, GANAHOGAN) - cell(s, PERAHOPER); }},
    kBASEESP,
    kRETENCION,
    {"PENSIEXE", 2, [](const CalcState& s) { return cell(s, PENEXENTA); }},
};

constexpr StoredField kSecondPassAmounts[] = {
    {"TIPOMED", 4, [](const CalcState& s) { return s.MTIPMEDA; }},
    {"CUOTAREN", 2, [](const CalcState& s) { return cell(s, CUOINTEGR); }},
    {"CUOTALIQ", 2, [](const CalcState& s) { return cell(s, CUOLIQUI); }},
    {"CUOTA", 2, result_of},
    {"PATGENER", 2, [](const CalcState& s) { return cell(s, BASIMPGEN) + cell(s, BASIMPAHO); }},
    {"PATCUOTR", 2,
     [](const CalcState& s) {
       return cell(s, CUOANUEST) + cell(s, CUOANUAUT) + cell(s, CUOGENEST) + cell(s, CUOGENAUT) - cell(s, CUOMINEST) -
              cell(s, CUOMINAUT) + cell(s, CUOAHOEST) - cell(s, CUOMINAHE) + cell(s, CUOAHOAUT) - cell(s, CUOMINAHA);
     }},
};

constexpr char kOrdinary[] = "O";       // TIPDECLAR: the class of every return finished here
constexpr char kPrintPending[] = "- ";  // RENIMPRES: printing pending

// Where the stored values go: always the in-memory copy the quota step
// reads, and the table too when finishing for real.
class ResultStore {
 public:
  ResultStore(FamilyList& list, const FamilyRecordNumbers& records, xb::Table* lista)
      : list_(list), records_(records), lista_(lista) {}

  xb::Status first_pass(int digit, const CalcState& s) {
    StoredResults& p = list_.persons[digit];
    p.OBLDEC = s.MOBLDEC;
    p.BASEGEN = amount(kBASEGEN, s);
    p.BASEESP = amount(kBASEESP, s);
    p.REDULIM = amount(kREDULIM, s);
    p.REDULIQ = amount(kREDULIQ, s);
    p.RETENCION = amount(kRETENCION, s);
    p.ANUHIJOS = amount(kANUHIJOS, s);
    if (!lista_) return {};
    xb::Status st = lista_->go_to(records_[digit]);
    if (st) st = lista_->set_text("TIPDECLAR", kOrdinary);
    if (st) st = lista_->set_text("RENIMPRES", kPrintPending);
    if (st) st = lista_->set_text("OBLDEC", std::string(1, s.MOBLDEC));
    for (const StoredField& f : kFirstPassAmounts)
      if (st) st = lista_->set_number(f.name, amount(f, s));
    if (st) st = lista_->commit();
    return st;
  }

  xb::Status second_pass(int digit, const CalcState& s, bool joint) {
    if (!lista_) return {};
    xb::Status st = lista_->go_to(records_[digit]);
    for (const StoredField& f : kSecondPassAmounts)
      if (st) st = lista_->set_number(f.name, amount(f, s));
    if (st && joint) st = lista_->set_number("CUOTAEFE", 0);
    if (st && joint) st = lista_->set_text("SUSPENDE", " ");
    if (st) st = lista_->commit();
    return st;
  }

 private:
  static double amount(const StoredField& f, const CalcState& s) { return rt::round_half_away(f.value(s), f.decimals); }

  FamilyList& list_;
  const FamilyRecordNumbers& records_;
  xb::Table* lista_;
};

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

xb::Result<std::string> stored_name(xb::Table& lista, std::uint32_t record) {
  if (xb::Status st = lista.go_to(record); !st) return st;
  auto name = lista.text("DECLANOM");
  if (!name) return name.status();
  return trimmed(*name);
}

class Finisher {
 public:
  Finisher(CalcState& s, const CalcContext& ctx, FamilyList& list, const FamilyRecordNumbers& records,
           xb::Table* lista)
      : s_(s), ctx_(ctx), list_(list), store_(list, records, lista) {
    out_.MNUMERO = ctx.MNUMERO;
    out_.records = records;
    out_.MMENUVAL = filing_declarants(ctx.MMENUDECLA);
    out_.CONYUCLA = list.family.CONYUCLA;
    for (const RelativeRow& row : list.family.children) out_.children += row.present ? 1 : 0;
  }

  xb::Result<ComputedReturns> run() {
    for (char d : out_.MMENUVAL)
      if (out_.records[d - '0'] == 0)
        return xb::Status(xb::Errc::not_found, "LISTA18: family " + std::to_string(out_.MNUMERO) +
                                                   " has no record of declarant " + std::string(1, d));
    if (xb::Status st = first_pass(); !st) return st;
    if (xb::Status st = second_pass(); !st) return st;
    if (can_file_jointly())
      if (xb::Status st = joint_return(); !st) return st;
    s_.MOBLDEC = '-';
    return std::move(out_);
  }

 private:
  xb::Status first_pass() {
    for (char d : out_.MMENUVAL) {
      ReturnLine line;
      line.digit = d;
      auto name = stored_name(ctx_.lista, out_.records[d - '0']);
      if (!name) return name.status();
      line.DECLANOM = *name;
      if (xb::Status st = F_REDCALRE(s_, ctx_, std::string_view(&d, 1)); !st) return st;
      if (xb::Status st = store_.first_pass(d - '0', s_); !st) return st;
      line.OBLDEC = s_.MOBLDEC;
      if (s_.MOBLDEC != '+' && d > '2') out_.child_not_obliged = true;
      s_.MOBLDEC = '-';
      out_.declarants.push_back(std::move(line));
    }
    return {};
  }

  xb::Status second_pass() {
    for (ReturnLine& line : out_.declarants) {
      const std::string_view set(&line.digit, 1);
      if (xb::Status st = F_REDCALRE(s_, ctx_, set); !st) return st;
      if (xb::Status st = F_CALCUDED(s_, ctx_, set, SetKind::individual, ReductionMode::NO); !st) return st;
      line.CUOTA = rt::round_half_away(result_of(s_), 2);
      out_.MTOTCUO = rt::round_half_away(out_.MTOTCUO + line.CUOTA, 2);
      if (xb::Status st = store_.second_pass(line.digit - '0', s_, false); !st) return st;
    }
    return {};
  }

  bool can_file_jointly() const { return files_jointly(list_.family); }

  xb::Status joint_return() {
    ReturnLine line;
    line.digit = '0';
    auto name = stored_name(ctx_.lista, out_.records[0]);
    if (!name) return name.status();
    line.DECLANOM = *name;
    const std::string& set = out_.MMENUVAL;
    // MOBLDEC carries the obligation of the individual returns of the second pass.
    if (xb::Status st = F_REDCALRE(s_, ctx_, set); !st) return st;
    line.OBLDEC = s_.MOBLDEC;
    if (xb::Status st = store_.first_pass(0, s_); !st) return st;
    if (xb::Status st = F_CALCUDED(s_, ctx_, set, SetKind::joint, ReductionMode::NO); !st) return st;
    line.CUOTA = rt::round_half_away(result_of(s_), 2);
    if (xb::Status st = store_.second_pass(0, s_, true); !st) return st;
    out_.joint = std::move(line);
    return {};
  }

  CalcState& s_;
  const CalcContext& ctx_;
  FamilyList& list_;
  ResultStore store_;
  ComputedReturns out_;
};

xb::Result<ComputedReturns> compute(CalcState& s, const CalcContext& ctx, FamilyList& list,
                                    const FamilyRecordNumbers& records, xb::Table* lista) {
  CalcContext local = ctx;
  std::optional<FamilyElements> elements;
  if (!local.elements) {
    auto loaded = FamilyElements::load(ctx.renta, ctx.MNUMERO);
    if (!loaded) return loaded.status();
    local.elements = &elements.emplace(std::move(*loaded));
  }
  local.list = &list;
  s.MOBLDEC = '-';
  Finisher f(s, local, list, records, lista);
  return f.run();
}

}  // namespace

bool files_jointly(const FamilyRecord& family) {
  bool children = false;
  for (const RelativeRow& row : family.children) children = children || row.present;
  return family.CONYUCLA == '+' || (family.CONYUCLA == ' ' && children);
}

xb::Result<ComputedReturns> finish_returns(CalcState& s, const CalcContext& ctx, const KeepWaiting& keep_waiting) {
  auto records = find_family_records(ctx.lista, ctx.MNUMERO);
  if (!records) return records.status();
  if (xb::Status st = lock_family_records(ctx.lista, *records, keep_waiting); !st) return st;
  // Read under the locks: what no other station can change until the end.
  auto list = read_family_list(ctx);
  if (!list) return list.status();
  return compute(s, ctx, *list, *records, &ctx.lista);
}

xb::Result<ComputedReturns> compute_returns_in_memory(CalcState& s, const CalcContext& ctx, FamilyList& list) {
  auto records = find_family_records(ctx.lista, ctx.MNUMERO);
  if (!records) return records.status();
  return compute(s, ctx, list, *records, nullptr);
}

}  // namespace calc
