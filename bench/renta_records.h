// Records shaped like the income-element table RENTA18, produced by a fixed
// pseudo-random sequence, for the engine's benchmarks and for comparing our
// tables with the ones another program wrote from the same sequence.
//
// The sequence is x <- (x * 1103515245 + 12345) mod 2^31 from seed 12345;
// each field of record i takes the next x, in field order. Record i is
// deleted when i is a multiple of 7. The same i always gives the same record,
// provided records are produced in order 1, 2, 3, ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/layout.h"

namespace bench {

inline constexpr std::uint32_t kRentaRecordLength = 376;
inline constexpr int kRentaValues = 21;  // VALOR, VALOR1..VALOR20

// RENTANUM N(3), DECLANUM N(1), APARTADO C(2), ELEMENTO N(3), CLAVE C(2),
// TEXTO C(70), VALOR and VALOR1..VALOR20 N(14,2).
std::vector<xb::FieldDef> renta_fields();

// One record's values. Amounts are in cents so that they are exact.
struct RentaRecord {
  std::uint32_t number = 0;  // i, from 1
  int rentanum = 0;
  int declanum = 0;
  std::string apartado;  // 2 characters
  int elemento = 0;
  std::string clave;  // 2 characters
  std::string texto;  // without padding
  std::int64_t cents[kRentaValues] = {};
  bool deleted = false;

  // The key of "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO".
  std::string key1() const;
  // The whole record as stored: deletion byte then the fields.
  void write_bytes(char* out) const;
};

class RentaGenerator {
 public:
  RentaRecord next();

 private:
  std::uint32_t draw();
  std::uint32_t x_ = 12345;
  std::uint32_t i_ = 0;
};

// Writes a table file of records 1..count straight from the generator (no
// engine involved), with its header and end-of-file byte.
bool write_renta_table(const std::string& path, std::uint32_t count);

}  // namespace bench
