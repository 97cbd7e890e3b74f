// Reading and writing the fields of a table's current record with the first
// failure kept, so that a routine that moves many fields looks once at the
// end. The one reader of record values for the screens and the calculation.
//
// Invariants: a read that fails returns blank text, zero or the empty date,
// never stale data, and the reader keeps its first failure; after a failure
// the writer writes no further field.
#pragma once

#include <string>
#include <string_view>

#include "common/date.h"
#include "xbase/table.h"

namespace store {

class RecordReader {
 public:
  explicit RecordReader(const xb::Table& t) : t_(t) {}
  std::string text(xb::FieldRef f);
  double number(xb::FieldRef f);
  rt::Date date(xb::FieldRef f);
  // The first character of a one-character code (blank when empty).
  char code(xb::FieldRef f);
  // Whether the text holds anything but blanks.
  bool filled(xb::FieldRef f);
  const xb::Status& status() const { return st_; }

 private:
  template <class T>
  bool keep(const xb::Result<T>& r) {
    if (r) return true;
    if (st_) st_ = r.status();
    return false;
  }
  const xb::Table& t_;
  xb::Status st_;
};

class RecordWriter {
 public:
  explicit RecordWriter(xb::Table& t) : t_(t) {}
  void text(xb::FieldRef f, std::string_view v) { keep(t_.set_text(f, v)); }
  void number(xb::FieldRef f, double v) { keep(t_.set_number(f, v)); }
  void date(xb::FieldRef f, rt::Date v) { keep(t_.set_date(f, v)); }
  // The first failure, or the result of committing the record.
  xb::Status commit() {
    if (st_) st_ = t_.commit();
    return st_;
  }
  const xb::Status& status() const { return st_; }

 private:
  void keep(xb::Status st) {
    if (st_ && !st) st_ = std::move(st);
  }
  xb::Table& t_;
  xb::Status st_;
};

// One value read where a failure needs no report of its own (it shows at the
// next read or write of the same record): blank text or zero.
std::string text_of(const xb::Table& t, xb::FieldRef field);
double number_of(const xb::Table& t, xb::FieldRef field);
// The numeric value a text begins with, as the system reads "3 " or "+S".
double leading_value(std::string_view text);

}  // namespace store
