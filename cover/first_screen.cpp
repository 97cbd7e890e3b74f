// DATOS1: the first cover screen (period, holder, address, spouse), the
// number of a new family and the save of the holder's and spouse's records.
//
// A new family starts in edit mode with nothing stored; its family record
// exists only once the operator accepted the screen and took a number.
#include "calc/law/tax_year.h"
#include "common/cp850.h"
#include "ui/write_report.h"
#include "cover/code_tables.h"
#include "cover/cover.h"
#include "cover/cover_forms.h"
#include "cover/cover_record.h"
#include "cover/declarant_records.h"
#include "cover/family_number.h"
#include "ui/fields.h"
#include "ui/record_locking.h"
#include "family/family.h"
#include "ui/prompts.h"
#include "ui/windows.h"
#include "store/data_files.h"

namespace cover {
namespace {

constexpr double kNewFamily = 999;
constexpr int kHolderRow = 11, kSpouseRow = 20;

xb::Table& family_list(ui::Session& s) { return *s.areas.get(store::kAreaLista); }

bool refuse(ui::Session& s) {
  ui::write_aviso(s);
  return false;
}

// The person columns shared by the holder's and the spouse's line.
void disability_ceuta_community(ui::Session& s, int row, std::string& dis, std::string& ceu, double& community) {
  ui::F_GET(s, row, 57, &dis, "#",
               when_editing(s, 1, rt::cp850("Disminuido: [1]>=33%y<65% /[2]Como 1 desplaz.asis./[3]>=65% /[4]Judic.")),
               [&s, &dis] { return ui::F_MENU(s, dis, " 1234"); });
  ui::F_GET(s, row, 62, &ceu, "#",
               when_editing(s, 1, rt::cp850("Residente en Ceuta/Melilla : [1] <5 años /[2] >=5 años")),
               [&s, &ceu] { return ui::F_MENU(s, ceu, " 12"); });
  ui::F_GET(s, row, 68, &community, "99",
               [&s] {
                 if (!editing(s)) return false;
                 ui::F_WHEN(s, 1, rt::cp850("Código Comunidad Autónoma : 1 a 13 y 16 a 20"));
                 return F_COMUNI(s, 0);
               },
               [&s, &community] {
                 if (!valid_community(community)) return refuse(s);
                 ui::F_CIERCUAD(s);
                 return true;
               });
}

void period_form(ui::Session& s, CoverData& c) {
  const rt::Date first = calc::law::day_of(calc::law::kYearStart);
  ui::F_GET(s, 5, 20, &c.MPERIODO, "", when_editing(s, 0, ""), [&s, &c, first] {
    if (rt::to_ymd(c.MPERIODO).year == calc::law::kTaxYear && c.MPERIODO >= first) return true;
    return refuse(s);
  });
  ui::F_READ(s);
  if (editing(s) && c.MCOMUNCON == 0) c.MCOMUNCON = c.MCOMUNFAM;
}

void holder_form(ui::Session& s, CoverData& c) {
  const std::size_t depth = s.A_VENTANA.size();
  bind_page_guard(s, [&c] { return is_blank(c.MDECLADNI); });
  ui::F_GET(s, kHolderRow, 4, &c.MDECLACLA, "#",
               when_editing(s, 3, rt::cp850(" /[.] Salto /[+] Perceptor Rentas")), [&s, &c] {
                 ui::F_NADA(s, "[.]");
                 return ui::F_MENU(s, c.MDECLACLA, "+");
               });
  ui::F_GET(s, kHolderRow, 7, &c.MDECLADNI, std::string(10, '!'),
               when_editing(s, 3, rt::cp850(". Cálculo Automático del N.I.F.")),
               [&s, &c] { return is_blank(c.MDECLADNI) ? refuse(s) : F_NIF(s, c.MDECLADNI); });
  ui::F_GET(s, kHolderRow, 18, &c.MDECLANOM, std::string(35, '!'), when_editing(s, 3, ""),
               [&s, &c] { return !is_blank(c.MDECLANOM) || refuse(s); });
  disability_ceuta_community(s, kHolderRow, c.MDECLADIS, c.MDECLACEU, c.MCOMUNFAM);
  ui::F_GET(s, kHolderRow, 74, &c.MREGIMMAT, "!",
               when_editing(s, 1, "[ ]Soltero /[G]C.Gananc. /[S]C.Sep.Bienes /[3]Viudo /[4]Separado-Divorc."),
               [&s, &c] { return ui::F_MENU(s, c.MREGIMMAT, " GS34"); });
  ui::F_READ(s);
  unbind_page_guard(s);
  s.console.unbind('.');
  close_windows_above(s, depth);
  c.MDECLACLA = "+";
  s.console.say(kHolderRow, 4, c.MDECLACLA);
  if (editing(s)) F_ADICIO(s, c, kHolder, c.MDECLANOM, "DEC");
}

void address_form(ui::Session& s, CoverData& c) {
  ui::F_GET(s, 14, 2, &c.MCODIGVIA, "!!!!!", when_editing(s, 1, rt::cp850("Tipo nuevo de vía / [.] Salto")),
               [&s] { return ui::F_NADA(s, "[.]"); });
  struct Free {
    int row, col;
    std::string* var;
    std::size_t width;
    const char* picture_char;
  };
  const Free fields[] = {{14, 9, &c.MNOMBRVIA, 29, "!"}, {14, 40, &c.MNUMERVIA, 7, "!"},
                         {14, 49, &c.MESCALVIA, 2, "!"}, {14, 55, &c.MPISOVIA, 2, "!"},
                         {14, 61, &c.MPUERTVIA, 2, "!"}, {14, 66, &c.MTELEFONO, 10, "!"},
                         {16, 4, &c.MCODIGPOS, 5, "9"},  {16, 12, &c.MMUNIC, 18, "!"},
                         {16, 32, &c.MPROVI, 18, "!"}};
  for (const Free& f : fields) {
    ui::F_GET(s, f.row, f.col, f.var, std::string(f.width, f.picture_char[0]), when_editing(s, 0, ""));
  }
  ui::F_GET(s, 16, 55, &c.MDECLAEXT, "#",
               when_editing(s, 1, "Obliga.Patrimo.: [1] No Resid.Real /[2] No Resid.Personal /[3] Resid.Real"),
               [&s, &c] { return ui::F_MENU(s, c.MDECLAEXT, " 123"); });
  ui::F_GET(s, 16, 68, &c.MDECLAASI, "#",
               when_editing(s, 1,
                            rt::cp850("Asignación Tribut.: [1] I.Católica /[2] Fin social /[3] Ambas /[4] Ninguna")),
               [&s, &c] { return ui::F_MENU(s, c.MDECLAASI, " 1234"); });
  ui::F_READ(s);
  s.console.unbind('.');
}

void spouse_form(ui::Session& s, CoverData& c) {
  if (c.MCONYUCLA.size() != 1 || std::string_view(" +-").find(c.MCONYUCLA[0]) == std::string_view::npos) {
    c.MCONYUCLA = is_blank(c.MCONYUNOM) ? " " : "+";
    s.console.say(kSpouseRow, 4, c.MCONYUCLA);
    s.MPASA = "-";
  }
  const std::size_t depth = s.A_VENTANA.size();
  bind_page_guard(s, [&c] { return is_blank(c.MCONYUCLA); });
  ui::F_GET(s, kSpouseRow, 4, &c.MCONYUCLA, "#",
               when_editing(s, 2, rt::cp850(" /[+] Cónyuge /[-] No residente sin IRPF")), [&s, &c] {
                 ui::F_NADA(s, "[.]");
                 if (!ui::F_MENU(s, c.MCONYUCLA, " +-")) return false;
                 return ui::F_NULO(s, c.MCONYUCLA, kSpouseRow, 7, kSpouseRow, 78);
               });
  ui::F_GET(s, kSpouseRow, 7, &c.MCONYUDNI, std::string(10, '!'),
               when_editing(s, 3, rt::cp850(". Cálculo Automático del N.I.F.")), [&s, &c] {
                 if (is_blank(c.MCONYUDNI)) return c.MCONYUCLA == "-" || refuse(s);
                 return F_NIF(s, c.MCONYUDNI);
               });
  ui::F_GET(s, kSpouseRow, 18, &c.MCONYUNOM, std::string(35, '!'), when_editing(s, 3, ""),
               [&s, &c] { return !is_blank(c.MCONYUNOM) || refuse(s); });
  disability_ceuta_community(s, kSpouseRow, c.MCONYUDIS, c.MCONYUCEU, c.MCOMUNCON);
  ui::F_READ(s);
  unbind_page_guard(s);
  s.console.unbind('.');
  close_windows_above(s, depth);
  if (editing(s) && (c.MCONYUCLA == "+" || c.MCONYUCLA == "-")) F_ADICIO(s, c, kSpouse, c.MCONYUNOM, "CON");
}

// Step 8: the number of a new family. False when the operator left.
bool take_number(ui::Session& s) {
  std::string error;
  xb::Table& texto = *s.areas.get(store::kAreaTexto);
  for (;;) {
    for (con::Key k : {con::Key('+'), con::Key('-')}) ui::bind_key(s, k, ui::F_SETMENU);
    ui::write_aviso(s);
    ui::show_message(s, rt::cp850("Alta Número      (-) Salir / (+) Correlativo") + error);
    s.MNUMERO = kNewFamily;
    ui::F_GET(s, ui::kMessageRow, 17, &s.MNUMERO, "999", {},
                 [&s] { return (s.MNUMERO >= 1 && s.MNUMERO <= kHighestFamily) || refuse(s); });
    ui::F_READ(s);
    for (con::Key k : {con::Key('+'), con::Key('-')}) s.console.unbind(k);
    if (s.MNUMERO == -1) {
      s.console.say(1, 1, std::string(78, ' '));
      s.MNUMERO = kNewFamily;
      return false;
    }
    s.console.say(1, 21, std::string(58, ' '));
    auto taken = take_family_number(texto, family_list(s), s.MNUMERO, ui::console_lock_wait(s.console));
    if (!taken) {
      error = "  " + ui::status_text(taken.status());
      continue;
    }
    if (taken->outcome == NumberOutcome::assigned) {
      s.MNUMERO = taken->number;
      s.MREGISLIS = taken->record;
      ui::clear_message_line(s);
      return true;
    }
    ui::write_aviso(s);
    error = rt::cp850(taken->outcome == NumberOutcome::taken ? "  ¡ YA EXISTE ESTE NUMERO !"
                                                               : "  ¡ NUMERO DEMASIADO ALTO !");
  }
}

// Step 9: the family record, then the holder's and the spouse's records.
xb::Status save_first_screen(ui::Session& s, CoverData& c) {
  xb::Table& list = family_list(s);
  if (xb::Status st = list.go_to(s.MREGISLIS); !st) return st;
  if (xb::Status locked = ui::RECLOCK(s, list, 0); !locked) return locked;
  if (xb::Status st = write_holder_and_address(list, c); !st) return st;
  auto renimpres = list.text("RENIMPRES");
  if (c.MELEDECLAR == "C" && renimpres && !renimpres->empty() && (*renimpres)[0] == '-') c.MELEDECLAR = " ";

  s.MNOMBRE = c.MDECLANOM;
  s.MCOMUNIDAD = c.MCOMUNFAM;
  if (is_blank(c.MCONYUCLA)) {
    c.MCONYUDNI = blanks(10);
    c.MCONYUNOM = blanks(35);
    c.MCONYUANO = 0;
    c.MCONYUDIS = c.MCONYUCEU = " ";
    c.MCOMUNCON = 0;
    blank_personal_data(c, kSpouse);
  }
  s.MCONYUCOM = c.MCOMUNCON != 0 ? c.MCOMUNCON : c.MCOMUNFAM;
  s.MPERITRA = c.MPERIODO;
  if (xb::Status st = write_couple(list, c); !st) return st;

  s.MMENUDECLA = "1";
  if (xb::Status st = take_declarant(s, list, c, kHolder); !st) return st;
  if (xb::Status st = write_couple_declarant(list, c, kHolder); !st) return st;
  reopen_if_unprinted(list, c, "IS");
  if (xb::Status st = list.unlock(list.recno()); !st) return st;

  if (c.MCONYUCLA == "+") {
    s.MMENUDECLA = "012";
    if (xb::Status st = take_declarant(s, list, c, kSpouse); !st) return st;
    if (xb::Status st = write_couple_declarant(list, c, kSpouse); !st) return st;
    reopen_if_unprinted(list, c, "S");
    if (xb::Status st = list.unlock(list.recno()); !st) return st;
  } else if (xb::Status st = drop_declarant(s, list, s.MNUMERO, kSpouse); !st) {
    return st;
  }

  return finish_family_save(s, list, c);
}

}  // namespace

void DATOS1(ui::Session& s, CoverData& c) {
  const bool new_family = s.MNUMERO == kNewFamily;
  show_cover_page(s, 1);
  if (new_family) {
    s.console.say(1, 1, "Nueva Alta");
  } else {
    family::show_family_line(s);
  }
  s.MPASA = new_family ? "-" : "+";
  for (;;) {
    FormState state;
    bind_escape(s, state);
    ui::clear_message_line(s);
    period_form(s, c);
    holder_form(s, c);
    address_form(s, c);
    spouse_form(s, c);
    unbind_escape(s);
    if (state.escaped) return;
    ui::F_CORRECTO(s, " +-");
    if (s.MOPCION == "-") return;
    if (s.MOPCION == "+") {
      s.MPASA = "-";
      continue;
    }
    if (!editing(s)) {
      DATOS11(s, c);
      return;
    }
    break;
  }
  if (new_family && !take_number(s)) return;
  if (xb::Status st = save_first_screen(s, c); !st) {
    save_failed(s, st);
    return;
  }
  DATOS11(s, c);
}

}  // namespace cover
