// DATOS11: the second cover screen (children, other relatives, the other
// parent and the representative) and the save of the children's records.
//
// A child marked "+" has a declarant record (digit n + 2); "-" keeps the
// child on the family record only, for the family deductions. MMENUDECLA
// ends listing the children marked "+" as stored, whatever way the screen
// is left.
#include "common/cp850.h"
#include "cover/code_tables.h"
#include "cover/cover.h"
#include "cover/cover_forms.h"
#include "cover/cover_record.h"
#include "cover/declarant_records.h"
#include "ui/fields.h"
#include "ui/record_locking.h"
#include "family/family.h"
#include "ui/prompts.h"
#include "ui/windows.h"
#include "store/data_files.h"
#include "store/lista18_layout.h"

namespace cover {
namespace {

constexpr int kFirstChildRow = 7, kFirstOtherRow = 15, kParentRow = 20, kRepresentativeRow = 21;
const std::string kDisabilityHint = "Disminuido: [1]>=33%y<65% /[2]Como 1 desplaz.asis./[3]>=65% /[4]Judic.";
const std::string kCeutaHint = "Residente en Ceuta/Melilla : [1] <5 años /[2] >=5 años";

xb::Table& family_list(ui::Session& s) { return *s.areas.get(store::kAreaLista); }

bool refuse(ui::Session& s) {
  ui::write_aviso(s);
  return false;
}

std::string couple_digits(const CoverData& c) { return c.MCONYUCLA == "+" ? "012" : "1"; }

// A relationship input with its table window open while the cursor is in it.
void relationship_field(ui::Session& s, int row, std::string& value, int kind, std::string hint,
                        std::string accepted) {
  ui::F_GET(s, row, 52, &value, "#",
               [&s, kind, hint = std::move(hint)] {
                 if (!editing(s)) return false;
                 ui::F_WHEN(s, 3, hint);
                 return F_FAMILIAR(s, kind);
               },
               [&s, &value, accepted = std::move(accepted)] {
                 if (!ui::F_MENU(s, value, accepted)) return false;
                 ui::F_CIERCUAD(s);
                 return true;
               });
}

void child_line(ui::Session& s, CoverData& c, int n, const std::string& convivencia) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  const int row = kFirstChildRow + n - 1;
  const std::size_t depth = s.A_VENTANA.size();
  bind_page_guard(s, [&c, i] { return is_blank(c.A_HIJOCLA[i]); });
  ui::F_GET(s, row, 3, &c.A_HIJOCLA[i], "#",
               when_editing(s, 2, rt::cp850(" /[+] Perceptor /[-] No Declarante")), [&s, &c, i, row] {
                 ui::F_NADA(s, "[.]");
                 if (!ui::F_MENU(s, c.A_HIJOCLA[i], " +-")) return false;
                 return ui::F_NULO(s, c.A_HIJOCLA[i], row, 5, row, 78);
               });
  ui::F_GET(s, row, 5, &c.A_HIJODNI[i], std::string(10, '!'),
               when_editing(s, 1, rt::cp850("Cálculo Automático del N.I.F., si tiene")),
               [&s, &c, i] { return F_NIF(s, c.A_HIJODNI[i]); });
  ui::F_GET(s, row, 16, &c.A_HIJONOM[i], std::string(35, '!'), when_editing(s, 3, ""),
               [&s, &c, i] { return !is_blank(c.A_HIJONOM[i]) || refuse(s); });
  relationship_field(s, row, c.A_HIJOFAM[i], 1, rt::cp850(". Relación Familiar. Vale (0)/(2)/(3)/(4)/(6)/(7)"),
                     "023467");
  ui::F_GET(s, row, 59, &c.A_HIJODIS[i], "#", when_editing(s, 1, rt::cp850(kDisabilityHint)),
               [&s, &c, i] { return ui::F_MENU(s, c.A_HIJODIS[i], " 1234"); });
  ui::F_GET(s, row, 63, &c.A_HIJOCON[i], "#", when_editing(s, 1, convivencia),
               [&s, &c, i] { return ui::F_MENU(s, c.A_HIJOCON[i], couple_digits(c) + "-"); });
  ui::F_GET(s, row, 68, &c.A_HIJOCEU[i], "#", when_editing(s, 1, rt::cp850(kCeutaHint)),
               [&s, &c, i] { return ui::F_MENU(s, c.A_HIJOCEU[i], " 12"); });
  ui::F_READ(s);
  unbind_page_guard(s);
  s.console.unbind('.');
  close_windows_above(s, depth);
  if (s.M_SALTO == "+") return;
  if (is_blank(c.A_HIJOCLA[i])) {
    c.A_HIJOCLA[i] = " ";
    c.A_HIJODNI[i] = blanks(10);
    c.A_HIJONOM[i] = blanks(35);
    c.A_HIJOFAM[i] = c.A_HIJODIS[i] = c.A_HIJOCON[i] = c.A_HIJOCEU[i] = " ";
    blank_personal_data(c, n + 2);
  } else if (editing(s)) {
    F_ADICIO(s, c, n + 2, c.A_HIJONOM[i], c.A_HIJOFAM[i]);
  }
}

void other_line(ui::Session& s, CoverData& c, int n, const std::string& convivencia) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  const int row = kFirstOtherRow + n - 1;
  const std::size_t depth = s.A_VENTANA.size();
  bind_page_guard(s, [&c, i] { return is_blank(c.A_OTRODNI[i]); });
  ui::F_GET(s, row, 5, &c.A_OTRODNI[i], std::string(10, '!'),
               when_editing(s, 2, rt::cp850(". Cálculo Automático del N.I.F.")), [&s, &c, i, row] {
                 ui::F_NADA(s, "[.]");
                 if (is_blank(c.A_OTRODNI[i])) return ui::F_NULO(s, c.A_OTRODNI[i], row, 16, row, 78);
                 return F_NIF(s, c.A_OTRODNI[i]);
               });
  ui::F_GET(s, row, 16, &c.A_OTRONOM[i], std::string(35, '!'), when_editing(s, 3, ""),
               [&s, &c, i] { return !is_blank(c.A_OTRONOM[i]) || refuse(s); });
  relationship_field(s, row, c.A_OTROFAM[i], 2,
                     rt::cp850(". Relación Familiar. Vale (0)/(1)/(2)/(3)/(4)/(5)/(6)/(7)"), "01234567");
  ui::F_GET(s, row, 59, &c.A_OTRODIS[i], "#", when_editing(s, 1, rt::cp850(kDisabilityHint)),
               [&s, &c, i] { return ui::F_MENU(s, c.A_OTRODIS[i], " 1234"); });
  ui::F_GET(s, row, 63, &c.A_OTROCON[i], "#", when_editing(s, 1, convivencia),
               [&s, &c, i] { return ui::F_MENU(s, c.A_OTROCON[i], couple_digits(c) + "-"); });
  ui::F_GET(s, row, 68, &c.A_OTRORED[i], "9",
               when_editing(s, 1, rt::cp850("Nº de otros contribuyentes con los que ha convivido")),
               [&s, &c, i] { return (c.A_OTRORED[i] >= 0 && c.A_OTRORED[i] <= 9) || refuse(s); });
  ui::F_READ(s);
  unbind_page_guard(s);
  s.console.unbind('.');
  close_windows_above(s, depth);
  if (s.M_SALTO == "+") return;
  if (is_blank(c.A_OTRODNI[i])) {
    c.A_OTRONOM[i] = blanks(35);
    c.A_OTROFAM[i] = c.A_OTRODIS[i] = c.A_OTROCON[i] = " ";
    c.A_OTRORED[i] = 0;
    c.A_NACI[kDeclarantPersons + i] = c.A_ADOP[kChildren + i] = c.A_FALL[kChildren + i] = rt::kEmptyDate;
  } else if (editing(s)) {
    F_ADICIO(s, c, n + 8, c.A_OTRONOM[i], c.A_OTROFAM[i]);
  }
}

// The other parent's or the representative's line: a NIF and a name.
void nif_name_line(ui::Session& s, int row, std::string& nif, std::string& name, const char* nif_hint,
                   const char* name_hint) {
  ui::F_GET(s, row, 18, &nif, std::string(10, '!'), when_editing(s, 2, rt::cp850(nif_hint)), [&s, &nif, row] {
    if (is_blank(nif)) return ui::F_NULO(s, nif, row, 29, row, 78);
    return F_NIF(s, nif);
  });
  ui::F_GET(s, row, 29, &name, std::string(35, '!'), when_editing(s, 3, rt::cp850(name_hint)),
               [&s, &name] { return !is_blank(name) || refuse(s); });
  ui::F_READ(s);
  s.console.unbind('.');
  if (is_blank(nif)) name = blanks(35);
}

xb::Status save_second_screen(ui::Session& s, CoverData& c) {
  xb::Table& list = family_list(s);
  if (xb::Status st = list.go_to(s.MREGISLIS); !st) return st;
  if (xb::Status locked = ui::RECLOCK(s, list, 0); !locked) return locked;
  if (xb::Status st = write_family_blocks(list, c); !st) return st;
  for (int n = 1; n <= kChildren; ++n) {
    if (c.A_HIJOCLA[static_cast<std::size_t>(n - 1)] == "+") {
      if (xb::Status st = take_declarant(s, list, c, n + 2); !st) return st;
      if (xb::Status st = write_child_declarant(list, c, n); !st) return st;
      reopen_if_unprinted(list, c, "S");
      if (xb::Status st = list.unlock(list.recno()); !st) return st;
    } else if (xb::Status st = drop_declarant(s, list, s.MNUMERO, n + 2); !st) {
      return st;
    }
  }
  return finish_family_save(s, list, c);
}

// MMENUDECLA from the spouse mark and the children's marks as stored.
void set_declarant_digits(ui::Session& s, const CoverData& c) {
  s.MMENUDECLA = couple_digits(c);
  xb::Table& list = family_list(s);
  if (!list.go_to(s.MREGISLIS)) return;
  for (int n = 1; n <= kChildren; ++n) {
    auto mark = list.text(store::child_field(n, 0));
    if (mark && *mark == "+") s.MMENUDECLA += static_cast<char>('0' + n + 2);
  }
}

void run_second_screen(ui::Session& s, CoverData& c) {
  show_cover_page(s, 2);
  family::show_family_line(s);
  const std::string convivencia =
      rt::cp850(c.MCONYUCLA == "+" ? "Convivencia : [0] Matrimonio /[1] Declar. /[2] Cónyuge /[-] No deduce"
                                    : "Convivencia : [1] Declarante /[-] No deduce");
  for (;;) {
    FormState state;
    bind_escape(s, state);
    s.M_SALTO = "-";
    ui::clear_message_line(s);
    for (int n = 1; n <= kChildren && s.M_SALTO == "-"; ++n) child_line(s, c, n, convivencia);
    s.M_SALTO = "-";
    for (int n = 1; n <= kOthers && s.M_SALTO == "-"; ++n) other_line(s, c, n, convivencia);
    s.M_SALTO = "-";
    nif_name_line(s, kParentRow, c.MCUSTODNIF, c.MCUSTODNOM, ". N.I.F./NO TIENE. Otro progenitor hijos",
                  ". Otro progenitor hijos");
    nif_name_line(s, kRepresentativeRow, c.MREPRESDNI, c.MREPRESNOM, ". Cálculo Automático del N.I.F.", "");
    unbind_escape(s);
    if (state.escaped) return;
    ui::F_CORRECTO(s, " +-");
    if (s.MOPCION == "-") return;
    if (s.MOPCION == "+") {
      s.MPASA = "-";
      continue;
    }
    if (!editing(s)) return;
    break;
  }
  if (xb::Status st = save_second_screen(s, c); !st) save_failed(s, st);
}

}  // namespace

void DATOS11(ui::Session& s, CoverData& c) {
  run_second_screen(s, c);
  set_declarant_digits(s, c);
}

}  // namespace cover
