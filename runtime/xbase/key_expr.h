// Index key expressions: compiled once from their text over a record layout,
// then evaluated on raw record bytes into exactly key_size() key bytes.
//
// Understood: field names; str(field), str(field, n), str(field, n, d);
// upper(...); dtos(field); left(text, n); substr(text, start[, count]);
// text literals; the "+" concatenation of character results and the "+" sum
// of numeric fields. Function names may be cut to four letters.
// A single numeric field gives a numeric key (the sortable digit coding of
// numeric keys), a single date field a date key, a logical field "T"/"F".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/layout.h"
#include "xbase/status.h"

namespace xb {

class KeyExpr {
 public:
  static Result<KeyExpr> compile(std::string_view text, const RecordLayout& layout);

  const std::string& text() const;
  char result_type() const;            // 'C', 'N', 'D' or 'L'
  std::uint16_t key_size() const;
  std::uint16_t key_decimals() const;  // numeric keys only
  // Writes key_size() bytes of the record's key to out (replacing its content).
  void evaluate(const char* record, std::string& out) const;

  KeyExpr(const KeyExpr&);
  KeyExpr& operator=(const KeyExpr&);
  KeyExpr(KeyExpr&&) noexcept;
  KeyExpr& operator=(KeyExpr&&) noexcept;
  ~KeyExpr();

  struct Impl;

 private:
  explicit KeyExpr(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The key bytes of a numeric key holding `value` (str() of the key's size
// and decimals in the sortable digit coding), for seeks on numeric indexes.
std::string numeric_key(double value, std::uint16_t key_size, std::uint16_t key_decimals);

}  // namespace xb
