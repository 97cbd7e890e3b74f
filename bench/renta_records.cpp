// The RENTA18-shaped record generator and a raw writer of whole tables.
#include "renta_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "xbase/dbf_header.h"

namespace bench {

namespace {

// Right-aligned decimal digits of `value` (>= 0) ending just before `end`;
// returns where they begin.
char* put_digits(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// Right-aligned integer (>= 0) in `width` bytes.
void put_int(char* out, int width, std::uint64_t value) {
  std::memset(out, ' ', width);
  put_digits(out + width, value);
}

// Cents as N(width,2): "-12345.67", right-aligned.
void put_cents(char* out, int width, std::int64_t cents) {
  std::uint64_t a = static_cast<std::uint64_t>(cents < 0 ? -cents : cents);
  std::memset(out, ' ', width);
  char* end = out + width;
  *--end = static_cast<char>('0' + a % 10);
  *--end = static_cast<char>('0' + a / 10 % 10);
  *--end = '.';
  char* first = put_digits(end, a / 100);
  if (cents < 0) first[-1] = '-';
}

void put_text(char* out, int width, const std::string& text) {
  std::size_t n = std::min<std::size_t>(text.size(), width);
  std::memcpy(out, text.data(), n);
  std::memset(out + n, ' ', width - n);
}

}  // namespace

std::vector<xb::FieldDef> renta_fields() {
  std::vector<xb::FieldDef> f = {
      {"RENTANUM", 'N', 3, 0}, {"DECLANUM", 'N', 1, 0}, {"APARTADO", 'C', 2, 0},
      {"ELEMENTO", 'N', 3, 0}, {"CLAVE", 'C', 2, 0},    {"TEXTO", 'C', 70, 0},
      {"VALOR", 'N', 14, 2},
  };
  for (int n = 1; n < kRentaValues; ++n) f.push_back({"VALOR" + std::to_string(n), 'N', 14, 2});
  return f;
}

std::uint32_t RentaGenerator::draw() {
  x_ = static_cast<std::uint32_t>((std::uint64_t{x_} * 1103515245u + 12345u) & 0x7FFFFFFFu);
  return x_;
}

RentaRecord RentaGenerator::next() {
  RentaRecord r;
  r.number = ++i_;
  r.rentanum = 1 + static_cast<int>(draw() % 200);
  r.declanum = 1 + static_cast<int>(draw() % 4);
  std::uint32_t section = draw() % 21;
  char two[3];
  std::snprintf(two, sizeof two, "%02u", section);
  r.apartado = section == 0 ? "  " : two;
  r.elemento = static_cast<int>(draw() % 1000);
  std::uint32_t x = draw();
  r.clave = {static_cast<char>('A' + x % 26), static_cast<char>('0' + (x / 26) % 10)};
  x = draw();
  r.texto = "REG " + std::to_string(r.number) + " " + std::string(x % 50, static_cast<char>('A' + x % 26));
  for (auto& c : r.cents) {
    x = draw();
    c = x % 5 == 0 ? 0 : static_cast<std::int64_t>(x % 20000001) - 10000000;
  }
  r.deleted = r.number % 7 == 0;
  return r;
}

std::string RentaRecord::key1() const {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d%1d", rentanum, declanum);
  return std::string(buf) + apartado;
}

void RentaRecord::write_bytes(char* out) const {
  out[0] = deleted ? '*' : ' ';
  char* p = out + 1;
  put_int(p, 3, rentanum);
  put_int(p + 3, 1, declanum);
  put_text(p + 4, 2, apartado);
  put_int(p + 6, 3, elemento);
  put_text(p + 9, 2, clave);
  put_text(p + 11, 70, texto);
  for (int v = 0; v < kRentaValues; ++v) put_cents(p + 81 + 14 * v, 14, cents[v]);
}

bool write_renta_table(const std::string& path, std::uint32_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << xb::serialise_dbf_schema(renta_fields(), count, xb::dbf_today());
  RentaGenerator gen;
  std::vector<char> chunk;
  constexpr std::uint32_t kPerChunk = 4096;
  for (std::uint32_t done = 0; done < count;) {
    std::uint32_t n = std::min(kPerChunk, count - done);
    chunk.resize(std::size_t{n} * kRentaRecordLength);
    for (std::uint32_t k = 0; k < n; ++k) gen.next().write_bytes(chunk.data() + std::size_t{k} * kRentaRecordLength);
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    done += n;
  }
  out.put(xb::kDbfEndOfFile);
  return static_cast<bool>(out);
}

}  // namespace bench
