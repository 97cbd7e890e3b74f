// Reading and writing the fields of the current record with the first
// failure kept, so a routine that moves many fields checks once at the end.
//
// Invariant: after a failure no further field is written; a read that
// fails returns an empty value, never stale data.
#pragma once

#include <string>
#include <string_view>

#include "common/date.h"
#include "xbase/table.h"

namespace cover {

class FieldReader {
 public:
  explicit FieldReader(const xb::Table& t) : t_(t) {}
  std::string text(xb::FieldRef f);
  double number(xb::FieldRef f);
  rt::Date date(xb::FieldRef f);
  const xb::Status& status() const { return st_; }

 private:
  const xb::Table& t_;
  xb::Status st_;
};

class FieldWriter {
 public:
  explicit FieldWriter(xb::Table& t) : t_(t) {}
  void text(xb::FieldRef f, std::string_view v) { keep(t_.set_text(f, v)); }
  void number(xb::FieldRef f, double v) { keep(t_.set_number(f, v)); }
  void date(xb::FieldRef f, rt::Date v) { keep(t_.set_date(f, v)); }
  // The first failure, or the result of committing the record.
  xb::Status commit() {
    if (st_.is_ok()) st_ = t_.commit();
    return st_;
  }
  const xb::Status& status() const { return st_; }

 private:
  void keep(xb::Status st) {
    if (st_.is_ok() && !st.is_ok()) st_ = std::move(st);
  }
  xb::Table& t_;
  xb::Status st_;
};

inline std::string FieldReader::text(xb::FieldRef f) {
  auto v = t_.text(f);
  if (v) return *v;
  if (st_.is_ok()) st_ = v.status();
  return {};
}
inline double FieldReader::number(xb::FieldRef f) {
  auto v = t_.number(f);
  if (v) return *v;
  if (st_.is_ok()) st_ = v.status();
  return 0;
}
inline rt::Date FieldReader::date(xb::FieldRef f) {
  auto v = t_.date(f);
  if (v) return *v;
  if (st_.is_ok()) st_ = v.status();
  return rt::kEmptyDate;
}

}  // namespace cover
