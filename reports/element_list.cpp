// ENTELEME: the family's elements into the print channel (see element_list.h).
#include "reports/element_list.h"

#include <string>

#include "calc/family_list_lock.h"
#include "common/date.h"
#include "common/decimal.h"
#include "common/cp850.h"
#include "store/income_sections.h"
#include "store/data_files.h"
#include "store/record_reader.h"
#include "store/wealth_keys.h"

namespace reports {
namespace {

constexpr int kMarginLines = 10;
constexpr int kLastCol = 78;
constexpr int kNumberCol = 1, kIncomeCol = 6, kWealthCol = 12, kTextCol = 17;
constexpr std::size_t kTextWidth = kLastCol - kTextCol;

bool is_invoice(const std::string& clave) { return clave == "FA" || clave == "FB"; }

// The income-data menu key of a stored section code; blanks for none.
std::string income_key(const std::string& apartado) {
  const std::string_view key = store::menu_key_of(apartado);
  return key.empty() ? "  " : std::string(key);
}

std::string wealth_key(const std::string& clave) {
  return clave.find_first_not_of(' ') == std::string::npos ? "  " : store::F_DEVUPA(clave);
}

class ElementList {
 public:
  ElementList(ui::Session& s, print::Channel& ch, int page_length)
      : s_(s), ch_(ch), lista_(*s.areas.get(store::kAreaLista)), page_length_(page_length) {}

  xb::Status run() {
    xb::Table& renta = *s_.areas.get(store::kAreaRenta);
    auto found = renta.seek(rt::str(s_.MNUMERO, 3, 0));
    if (!found) return found.status();
    int declarant = -1;
    for (; *found && !renta.eof() && store::number_of(renta, "RENTANUM") == s_.MNUMERO;) {
      const std::string clave = store::text_of(renta, "CLAVE");
      if (!is_invoice(clave)) {
        const int d = static_cast<int>(store::number_of(renta, "DECLANUM"));
        if (d != declarant) {
          declarant = d;
          if (xb::Status st = heading(d); !st) return st;
        }
        if (xb::Status st = element(renta, clave); !st) return st;
      }
      if (xb::Status st = renta.skip(1); !st) return st;
    }
    return {};
  }

 private:
  int next_line() { return ch_.line() + 1; }

  xb::Status heading(int d) {
    auto records = calc::find_family_records(lista_, static_cast<int>(s_.MNUMERO));
    if (!records) return records.status();
    auto who = relation(*records, d);
    if (!who) return who.status();
    auto called = name(*records, d);
    if (!called) return called.status();
    declarant_line_ =
        "ELEMENTOS DE : " + rt::str(s_.MNUMERO, 3, 0) + "/ " + std::to_string(d) + ".- " + *who + " " + *called;
    xb::Status st = ch_.say(next_line(), 0, std::string(kLastCol + 1, '-'));
    if (st) st = column_headings();
    return st;
  }

  xb::Status column_headings() {
    xb::Status st = ch_.say(next_line(), 0, declarant_line_);
    if (st) st = ch_.say(next_line(), 0, "*NUM*RENTA*PATRI*DESCRIPCION");
    if (st) st = ch_.say(ch_.line(), kLastCol, "*");
    return st;
  }

  xb::Status element(xb::Table& renta, const std::string& clave) {
    if (!ch_.to_file() && ch_.line() >= page_length_ - kMarginLines)
      if (xb::Status st = new_page(); !st) return st;
    std::string text = store::text_of(renta, "TEXTO");
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.size() > kTextWidth) text.resize(kTextWidth);
    const int line = next_line();
    xb::Status st = ch_.say(line, kNumberCol, rt::str(store::number_of(renta, "ELEMENTO"), 3, 0));
    if (st) st = ch_.say(line, kIncomeCol, income_key(store::text_of(renta, "APARTADO")));
    if (st) st = ch_.say(line, kWealthCol, wealth_key(clave));
    if (st) st = ch_.say(line, kTextCol, text);
    return st;
  }

  xb::Status new_page() {
    ++page_;
    xb::Status st = ch_.page_break();
    if (st) st = ch_.say(0, 0, "Fecha : " + rt::to_ddmmyy(rt::today()));
    if (st) st = ch_.say(0, 60, rt::cp850("Página : ") + std::to_string(page_));
    if (st) st = ch_.say(1, 0, "Familia : " + rt::str(s_.MNUMERO, 3, 0) + " " + s_.MNOMBRE);
    if (st) st = column_headings();
    return st;
  }

  xb::Result<std::string> relation(const calc::FamilyRecordNumbers& records, int d) {
    switch (d) {
      case 0: return std::string("MATRIM.");
      case 1: return std::string("DECLAR.");
      case 2: return std::string("CONYUG.");
    }
    if (xb::Status st = lista_.go_to(records[0]); !st) return st;
    std::string par = store::text_of(lista_, ("HIJO" + std::to_string(d - 2) + "PAR").c_str());
    par.erase(par.find_last_not_of(' ') + 1);
    return par + " " + std::to_string(d - 2);
  }

  // The name in declarant d's record (the family record for 0); blank for
  // a declarant without one.
  xb::Result<std::string> name(const calc::FamilyRecordNumbers& records, int d) {
    if (d < 0 || d >= calc::kDeclarantDigits || records[d] == 0) return std::string();
    if (xb::Status st = lista_.go_to(records[d]); !st) return st;
    std::string n = store::text_of(lista_, "DECLANOM");
    n.erase(n.find_last_not_of(' ') + 1);
    return n;
  }

  ui::Session& s_;
  print::Channel& ch_;
  xb::Table& lista_;
  int page_length_;
  int page_ = 1;
  std::string declarant_line_;
};

}  // namespace

xb::Status ENTELEME(ui::Session& s, print::Channel& channel, int page_length) {
  return ElementList(s, channel, page_length).run();
}

}  // namespace reports
