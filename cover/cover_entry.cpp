// ENTRACAR: the entry to the cover of a new or an existing family.
//
// Deleted records are visible while it runs, so a removed declarant's
// record is recalled rather than duplicated and deleted families' numbers
// count as taken; they are hidden again on every way out.
#include "calc/law/tax_year.h"
#include "cover/cover.h"
#include "cover/cover_forms.h"
#include "cover/cover_record.h"
#include "cover/declarant_records.h"
#include "store/record_reader.h"
#include "ui/record_locking.h"
#include "ui/settings_io.h"
#include "ui/write_report.h"
#include "store/data_files.h"

namespace cover {
namespace {

constexpr double kNewFamily = 999;

CoverData new_family_cover() {
  CoverData c;
  c.MPERIODO = calc::law::day_of(calc::law::kYearEnd);
  c.MINICIO = calc::law::day_of(calc::law::kYearStart);
  c.MELEDECLAR.assign(1, '0');  // not a literal: quiets a GCC 12 -Wrestrict false positive
  return c;
}

// The cover of the family at MREGISLIS, with the spouse's own community.
xb::Status load_family(ui::Session& s, xb::Table& list, CoverData& c) {
  if (xb::Status st = list.go_to(s.MREGISLIS); !st) return st;
  if (xb::Status st = load_cover(list, c); !st) return st;
  c.MCOMUNCON = c.MCOMUNFAM;
  if (c.MCONYUCLA != "+") return xb::Status::ok();
  auto spouse = find_declarant(list, s.MNUMERO, kSpouse);
  if (!spouse) return spouse.status();
  if (*spouse != 0) {
    if (xb::Status st = list.go_to(*spouse); !st) return st;
    store::RecordReader r(list);
    const double community = r.number("COMUNIDAD");
    if (!r.status()) return r.status();
    if (community != 0) c.MCOMUNCON = community;
  }
  return list.go_to(s.MREGISLIS);
}

// A new family's record after its cover: no economic data yet.
void mark_new_family(ui::Session& s, xb::Table& list) {
  xb::Status st = list.go_to(s.MREGISLIS);
  if (st) st = ui::RECLOCK(s, list, 0);
  if (st) {
    store::RecordWriter w(list);
    w.text("ELEDECLAR", "0");
    w.text("RENIMPRES", "- ");
    w.text("PATIMPRES", "0 ");
    st = w.commit();
  }
  const xb::Status unlocked = list.unlock_all();
  if (st) st = unlocked;
  if (st) st = ui::flush_if_wanted(s);
  ui::report_write(s, st);
}

}  // namespace

void ENTRACAR(ui::Session& s) {
  xb::Table& list = *s.areas.get(store::kAreaLista);
  list.set_show_deleted(true);
  s.areas.select(store::kAreaLista);
  if (s.MNUMERO == kNewFamily) {
    CoverData c = new_family_cover();
    s.console.screen().restore_all(s.MPANTAMENU);
    DATOS1(s, c);
    if (s.MNUMERO == kNewFamily) {
      s.MNUMERO = 0;
    } else {
      mark_new_family(s, list);
    }
  } else {
    CoverData c;
    s.MMENSAJE.clear();
    if (xb::Status st = load_family(s, list, c); !st) {
      s.MMENSAJE = failure_message(st);
    } else {
      DATOS1(s, c);
    }
  }
  list.set_show_deleted(false);
  xb::ignore_status(list.go_to(s.MREGISLIS), "back to the family record, read again by every routine that needs it");
}

}  // namespace cover
