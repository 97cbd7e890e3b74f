// Index files written by another program: every sample is walked forwards
// and backwards and sought in, and what we read is compared with keys this
// test computes on its own from the table's bytes.
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "common/decimal.h"
#include "xbase/ntx_index.h"
#include "xbase/ntx_test_support.h"
#include "xbase/ntx_tree.h"

namespace xb::ntx {
namespace {

using namespace xb::ntx::testing;

// A small evaluator of the sample key expressions, written for this test
// alone: fields, upper, dtos, left, substr, str and "+".
class SampleKeys {
 public:
  // Keeps references, so the table and header must outlive it; one instance serves every record
  // because key() resets the parse state.
  SampleKeys(const RawTable& table, const Header& h) : table_(table), h_(h) {}

  // Parses the header's key expression afresh for each record; a text result is padded with spaces
  // or cut to key_size, a numeric one goes through numeric_key.
  std::string key(std::uint32_t recno) {
    recno_ = recno;
    text_ = h_.key_expr;
    at_ = 0;
    Value v = sum();
    if (v.numeric) return numeric_key(v.number);
    v.text.resize(h_.key_size, ' ');
    return v.text;
  }

 private:
  struct Value {
    bool numeric = false;
    std::string text;
    double number = 0;
    int width = 0, decimals = 0;
  };

  void skip() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool eat(char c) {
    skip();
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  // Reads identifiers and digit runs alike and uppercases them, so names match in any case and
  // number() reuses it for integer arguments.
  std::string word() {
    skip();
    std::size_t from = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    std::string w = text_.substr(from, at_ - from);
    for (auto& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w;
  }
  int number() { return std::stoi(word()); }

  // Left to right; the first term's kind decides whether "+" adds numbers or concatenates text.
  Value sum() {
    Value v = term();
    while (eat('+')) {
      Value w = term();
      if (v.numeric) v.number += w.number; else v.text += w.text;
    }
    return v;
  }

  Value term() {
    std::string name = word();
    // A name without "(" is a field; otherwise the first argument is a whole sum and any later
    // ones are integers.
    if (!eat('(')) return field(name);
    Value x = sum();
    std::vector<int> args;
    while (eat(',')) args.push_back(number());
    eat(')');
    // A name not handled below, such as DTOS, returns its argument unchanged.
    if (name == "UPPER")
      for (auto& c : x.text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (name == "LEFT") x.text = x.text.substr(0, args[0]);
    // SUBSTR counts from 1: substr(X,2,3) takes zero-based bytes 1 to 3.
    if (name == "SUBSTR") x.text = x.text.substr(args[0] - 1, args[1]);
    if (name == "STR") {
      int width = args.size() > 0 ? args[0] : x.width;
      // With no arguments STR keeps the field's width and decimals; with a width alone decimals
      // become 0, so str(RENTANUM,3) formats at width 3 with 0 decimals.
      int decimals = args.size() > 1 ? args[1] : (args.empty() ? x.decimals : 0);
      x = Value{false, rt::str(x.number, width, decimals)};
    }
    return x;
  }

  Value field(const std::string& name) {
    const RawTable::Field& f = table_.field(name);
    Value v;
    v.text = table_.value(recno_, name);
    if (f.type == 'N') {
      v.numeric = true;
      v.number = rt::parse_decimal(v.text).value_or(0);
      v.width = f.length;
      v.decimals = f.decimals;
    }
    return v;
  }

  // Gives negative numbers bytes that sort by value: spaces and '-' become '0', then for a
  // negative value every digit c becomes 0x5C - c. Traced: '  -12' becomes '00012', then 0x2C 0x2C
  // 0x2C 0x2B 0x2A, while '  -13' ends in 0x29, so -13 sorts before -12.
  std::string numeric_key(double value) {
    std::string s = rt::str(value, h_.key_size, h_.key_decimals);
    bool negative = s.find('-') != std::string::npos;
    for (char& c : s) {
      if (c == ' ' || c == '-') c = '0';
      if (negative && c >= '0' && c <= '9') c = static_cast<char>(0x5C - c);
    }
    return s;
  }

  const RawTable& table_;
  const Header& h_;
  std::uint32_t recno_ = 0;
  std::string text_;
  std::size_t at_ = 0;
};

struct Sample {
  const char* table;
  std::string index;
};

// Eleven named pairs plus 16 numbered kx_b and kx_l pairs, all on kx.dbf: 43 samples.
std::vector<Sample> all_samples() {
  std::vector<Sample> out = {{"tiny.dbf", "tiny.ntx"},     {"tiny.dbf", "tinyn.ntx"}, {"tiny.dbf", "tinyd.ntx"},
                             {"tiny.dbf", "tinys.ntx"},    {"tiny.dbf", "tinyu.ntx"}, {"many.dbf", "many.ntx"},
                             {"forx.dbf", "forx.ntx"},     {"bench.dbf", "bench1.ntx"}, {"bench.dbf", "bench2.ntx"},
                             {"benchs.dbf", "benchs1.ntx"}, {"benchs.dbf", "benchs2.ntx"}};
  for (int i = 1; i <= 16; ++i) {
    out.push_back({"kx.dbf", "kx_b" + std::to_string(i) + ".ntx"});
    out.push_back({"kx.dbf", "kx_l" + std::to_string(i) + ".ntx"});
  }
  return out;
}

// What the index must hold: (key, record) for every record its FOR
// condition keeps (the one sample condition is NAME < "X"), only the first
// record of each key in a unique index.
std::vector<std::pair<std::string, std::uint32_t>> expected_entries(const RawTable& table, const Header& h) {
  SampleKeys keys(table, h);
  std::vector<std::pair<std::string, std::uint32_t>> out;
  std::map<std::string, bool> seen;
  for (std::uint32_t r = 1; r <= table.count; ++r) {
    // The one sample FOR condition, hard-coded: the first character of NAME compared with "X" as
    // strings.
    if (h.has_for_condition() && !(table.value(r, "NAME").substr(0, 1) < "X")) continue;
    std::string k = keys.key(r);
    // Records are visited in ascending order, so a unique index keeps the lowest record number of
    // each key.
    if (h.unique && seen[k]) continue;
    seen[k] = true;
    out.emplace_back(k, r);
  }
  // Sorted by key then record, as the walked pairs are, so the comparison ignores the index's own
  // order and descending flag.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(NtxSamples, WalkHoldsExactlyTheTablesKeysInOrderBothWays) {
  TempDir dir;
  for (const Sample& s : all_samples()) {
    SCOPED_TRACE(s.index);
    RawTable table(sample(s.table));
    auto tree = Tree::open(dir.copy_sample(s.index), OpenMode::shared);
    ASSERT_TRUE(tree) << tree.status().message();
    const Header& h = (*tree)->header();

    auto forward = walk(**tree);
    for (std::size_t i = 1; i < forward.size(); ++i) {
      // Equal keys may sit side by side, so only a strict inversion fails.
      bool ordered = h.descending ? forward[i - 1].key >= forward[i].key : forward[i - 1].key <= forward[i].key;
      ASSERT_TRUE(ordered) << "at " << i << ": " << forward[i - 1].key << " then " << forward[i].key;
    }
    auto got = pairs(forward);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected_entries(table, h));

    auto backward = walk_back(**tree);
    std::reverse(backward.begin(), backward.end());
    // Reversed, the backward walk must match the forward one entry for entry, equal keys included.
    EXPECT_EQ(pairs(backward), pairs(forward));
  }
}

TEST(NtxSamples, HeadersCarryTheExpressionsTheSamplesWereBuiltWith) {
  std::istringstream list(read_file(sample("kx-keys.txt")));
  std::string built, loaded, expr;
  int lines = 0;
  // Each line holds the built file, the loaded file, then the rest of the line as the expression,
  // which may contain spaces; std::ws drops the gap before it.
  while (list >> built >> loaded && std::getline(list >> std::ws, expr)) {
    ++lines;
    for (const std::string& file : {built, loaded}) {
      std::string bytes = read_file(sample(file));
      auto h = decode_header(reinterpret_cast<const std::uint8_t*>(bytes.data()));
      ASSERT_TRUE(h) << file;
      EXPECT_EQ(h->key_expr, expr) << file;
    }
  }
  EXPECT_EQ(lines, 16);
}

TEST(NtxSamples, SeekStopsOnTheFirstEntryWithTheValueAsPrefix) {
  TempDir dir;
  for (const Sample& s : all_samples()) {
    SCOPED_TRACE(s.index);
    auto tree = Tree::open(dir.copy_sample(s.index), OpenMode::exclusive);
    ASSERT_TRUE(tree);
    auto forward = walk(**tree);
    // The first entry in walk order of every key, and of every 3-byte prefix.
    std::map<std::string, std::uint32_t> first_of_key, first_of_prefix;
    for (const auto& e : forward) {
      // emplace leaves an existing entry alone, so each map keeps the first record in walk order.
      first_of_key.emplace(e.key, e.recno);
      first_of_prefix.emplace(e.key.substr(0, 3), e.recno);
    }
    for (const auto* firsts : {&first_of_key, &first_of_prefix}) {
      for (const auto& [value, recno] : *firsts) {
        auto e = (*tree)->seek(value);
        // The outer check is the call's status, the inner one that an entry was found.
        ASSERT_TRUE(e && *e) << "seek " << value;
        EXPECT_EQ((*e)->recno, recno) << "seek " << value;
      }
    }
    // The off-the-end check with an all-0xFF value holds only for ascending order.
    if ((*tree)->header().descending) continue;
    auto past = (*tree)->seek(std::string((*tree)->header().key_size, '\xff'));
    ASSERT_TRUE(past);
    EXPECT_FALSE(*past);
  }
}

TEST(NtxSamples, OpenedWithTheirKeyExpressionTheyAgreeWithIt) {
  TempDir dir;
  RawTable raw(sample("bench.dbf"));
  std::vector<FieldDef> fields;
  // The layout is rebuilt from the table's own field descriptors, so the index compiles its
  // expression against bench.dbf's real fields.
  for (const auto& f : raw.fields)
    fields.push_back({f.name, f.type, static_cast<std::uint16_t>(f.length), static_cast<std::uint8_t>(f.decimals)});
  RecordLayout layout(fields);
  auto index = NtxIndex::open(dir.copy_sample("bench1.ntx"), layout, OpenMode::shared);
  ASSERT_TRUE(index) << index.status().message();
  EXPECT_EQ((*index)->expr().text(), "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO");
  std::string key;
  // Every 97th record: 1, 98, 195 and so on.
  for (std::uint32_t r = 1; r <= raw.count; r += 97) {
    (*index)->expr().evaluate(raw.bytes.data() + raw.header_length + (r - 1) * raw.record_length, key);
    // Record r starts header_length + (r - 1) * record_length bytes in, flag byte included;
    // seeking its computed key must land on an entry with exactly that key.
    auto e = (*index)->seek(key);
    ASSERT_TRUE(e && *e);
    EXPECT_EQ((*e)->key, key);
  }
}

}  // namespace
}  // namespace xb::ntx
