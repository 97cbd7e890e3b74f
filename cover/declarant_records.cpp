// Declarant records of a family (see declarant_records.h).
#include "cover/declarant_records.h"

#include <cctype>
#include <string>

#include "store/record_reader.h"
#include "ui/record_locking.h"
#include "ui/settings_io.h"

namespace cover {
namespace {

bool begins_with_minus(const xb::Table& t, const char* field) {
  auto v = t.text(field);
  return v && !v->empty() && (*v)[0] == '-';
}

}  // namespace


xb::Result<std::uint32_t> find_declarant(xb::Table& list, double family, int digit) {
  auto found = list.seek_number(family);
  if (!found) return found.status();
  if (!*found) return std::uint32_t{0};
  while (!list.eof()) {
    store::RecordReader r(list);
    const double number = r.number("RENTANUM");
    const double declarant = r.number("DECLANUM");
    if (!r.status()) return r.status();
    if (number != family) break;
    if (declarant == digit) return list.recno();
    if (xb::Status st = list.skip(1); !st) return st;
  }
  return std::uint32_t{0};
}

xb::Status take_declarant(ui::Session& s, xb::Table& list, CoverData& c, int digit) {
  auto rec = find_declarant(list, s.MNUMERO, digit);
  if (!rec) return rec.status();
  if (*rec == 0) {
    if (!ui::ADDREC(s, list, 0)) return xb::Status(xb::Errc::locked, "LISTA18");
    store::RecordWriter w(list);
    w.number("RENTANUM", s.MNUMERO);
    w.number("DECLANUM", digit);
    c.MELEDECLAR = " ";
    c.MPATIMPRES = " ";
    return w.commit();
  }
  if (xb::Status st = list.go_to(*rec); !st) return st;
  if (!ui::RECLOCK(s, list, 0)) return xb::Status(xb::Errc::locked, "LISTA18");
  if (list.deleted()) {
    if (xb::Status st = list.recall(); !st) return st;
    return list.commit();
  }
  return xb::Status::ok();
}

xb::Status drop_declarant(ui::Session& s, xb::Table& list, double family, int digit) {
  auto rec = find_declarant(list, family, digit);
  if (!rec) return rec.status();
  if (*rec == 0) return xb::Status::ok();
  if (xb::Status st = list.go_to(*rec); !st) return st;
  if (list.deleted()) return xb::Status::ok();
  if (!ui::RECLOCK(s, list, 0)) return xb::Status(xb::Errc::locked, "LISTA18");
  xb::Status st = list.delete_record();
  if (st) st = list.commit();
  xb::Status unlocked = list.unlock(*rec);
  return st ? unlocked : st;
}

void reopen_if_unprinted(const xb::Table& record, CoverData& c, std::string_view finished) {
  if (c.MELEDECLAR.size() == 1 && finished.find(c.MELEDECLAR[0]) != std::string_view::npos &&
      begins_with_minus(record, "RENIMPRES")) {
    c.MELEDECLAR = " ";
  }
  if (begins_with_minus(record, "PATIMPRES")) c.MPATIMPRES = " ";
}

xb::Status write_family_states(xb::Table& family, const CoverData& c) {
  store::RecordReader r(family);
  const std::string renimpres = r.text("RENIMPRES");
  const std::string patimpres = r.text("PATIMPRES");
  if (!r.status()) return r.status();
  store::RecordWriter w(family);
  if (leading_value(renimpres) < 1) w.text("ELEDECLAR", c.MELEDECLAR);
  if (!patimpres.empty() && patimpres[0] == '-') w.text("PATIMPRES", c.MPATIMPRES.substr(0, 1) + " ");
  return w.commit();
}

xb::Status finish_family_save(ui::Session& s, xb::Table& list, const CoverData& c) {
  if (xb::Status st = list.go_to(s.MREGISLIS); !st) return st;
  if (xb::Status locked = ui::RECLOCK(s, list, 0); !locked) return locked;
  xb::Status st = write_family_states(list, c);
  const xb::Status unlocked = list.unlock_all();
  if (st) st = unlocked;
  if (st) st = ui::flush_if_wanted(s);
  return st;
}

}  // namespace cover
