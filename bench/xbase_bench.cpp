// Timings of the table engine on RENTA18-shaped tables of 100 000 and
// 1 000 000 records: shared appends with two indexes open and a lock per
// record, a one-pass index build, random exact seeks (shared and exclusive)
// and a full scan in index order (also in runs of reads under one index
// lock); and the file checker on the same files. The cases that stations run
// in shared opens are timed on both paths to the bytes: shared mappings (a
// local disk) and plain reads and writes (a network folder, plain=1).
//
// Data files live in one temporary directory (so in the page cache) that is
// removed at exit; each table is written once and reused by the cases that
// only read it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "renta_records.h"
#include "xbase/check.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

const char* const kExpr1 = "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO";
const char* const kExpr2 = "str(RENTANUM,3)+APARTADO+str(DECLANUM,1)";
constexpr int kSeeks = 100'000;

class Workspace {
 public:
  Workspace() {
    char tmpl[] = "/tmp/veldrano-xbase-bench-XXXXXX";
    dir_ = mkdtemp(tmpl) != nullptr ? tmpl : "";
  }
  ~Workspace() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A loaded table of `count` records written straight from the generator,
  // and the keys of the first index, one per record.
  const std::string& loaded_table(std::uint32_t count) {
    auto it = tables_.find(count);
    if (it != tables_.end()) return it->second;
    std::string p = path("LOAD" + std::to_string(count) + ".DBF");
    write_renta_table(p, count);
    return tables_[count] = p;
  }
  // The loaded table with its first index built (for seeks and scans).
  std::string indexed_table(std::uint32_t count, std::string* index) {
    const std::string& table = loaded_table(count);
    *index = path("LOAD" + std::to_string(count) + ".NDX");
    if (!fs::exists(*index)) {
      auto t = xb::Table::open(table, xb::Access::exclusive);
      if (t) (void)(*t)->create_index(*index, kExpr1);
    }
    return table;
  }
  const std::vector<std::string>& keys(std::uint32_t count) {
    auto& k = keys_[count];
    if (k.empty()) {
      RentaGenerator gen;
      for (std::uint32_t i = 0; i < count; ++i) k.push_back(gen.next().key1());
    }
    return k;
  }

 private:
  std::string dir_;
  std::map<std::uint32_t, std::string> tables_;
  std::map<std::uint32_t, std::vector<std::string>> keys_;
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

// While alive, files opened take plain reads and writes when `plain`.
class IoPathSetting {
 public:
  explicit IoPathSetting(std::int64_t plain) {
    if (plain != 0) ::setenv("VELDRANO_PLAIN_IO", "1", 1);
  }
  ~IoPathSetting() { ::unsetenv("VELDRANO_PLAIN_IO"); }
  IoPathSetting(const IoPathSetting&) = delete;
  IoPathSetting& operator=(const IoPathSetting&) = delete;
};

bool fill(xb::Table& t, const RentaRecord& r) {
  static const std::vector<std::string> kValueNames = [] {
    std::vector<std::string> n{"VALOR"};
    for (int v = 1; v < kRentaValues; ++v) n.push_back("VALOR" + std::to_string(v));
    return n;
  }();
  bool ok = t.set_number("RENTANUM", r.rentanum).is_ok() && t.set_number("DECLANUM", r.declanum).is_ok() &&
            t.set_text("APARTADO", r.apartado).is_ok() && t.set_number("ELEMENTO", r.elemento).is_ok() &&
            t.set_text("CLAVE", r.clave).is_ok() && t.set_text("TEXTO", r.texto).is_ok();
  for (int v = 0; v < kRentaValues && ok; ++v)
    ok = t.set_number(kValueNames[v], static_cast<double>(r.cents[v]) / 100.0).is_ok();
  if (ok && r.deleted) ok = t.delete_record().is_ok();
  return ok;
}

// ADDREC, fill, commit, unlock for every record, in a shared open with two
// indexes open.
void BM_SharedAppendTwoIndexes(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  IoPathSetting io(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    std::string table = workspace().path("APPEND.DBF");
    std::string i1 = workspace().path("APPEND1.NDX"), i2 = workspace().path("APPEND2.NDX");
    if (!xb::Table::create(table, renta_fields())) return state.SkipWithError("create failed");
    {
      auto t = xb::Table::open(table, xb::Access::exclusive);
      if (!t || !(*t)->create_index(i1, kExpr1) || !(*t)->create_index(i2, kExpr2) || !(*t)->close())
        return state.SkipWithError("index creation failed");
    }
    auto t = xb::Table::open(table, xb::Access::shared);
    if (!t || !(*t)->open_index(i1) || !(*t)->open_index(i2)) return state.SkipWithError("open failed");
    RentaGenerator gen;
    state.ResumeTiming();
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!xb::ADDREC(**t, 0) || !fill(**t, gen.next()) || !(*t)->commit() || !(*t)->unlock((*t)->recno()))
        return state.SkipWithError("append failed");
    }
    if (!(*t)->close()) return state.SkipWithError("close failed");
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
}

// One-pass build of the first index over a loaded table.
void BM_IndexBuild(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  const std::string& table = workspace().loaded_table(count);
  std::string index = workspace().path("BUILD.NDX");
  auto t = xb::Table::open(table, xb::Access::exclusive);
  if (!t) return state.SkipWithError("open failed");
  for (auto _ : state) {
    if (!(*t)->create_index(index, kExpr1)) return state.SkipWithError("build failed");
    state.PauseTiming();
    (void)(*t)->close_indexes();
    state.ResumeTiming();
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
}

// 100 000 exact seeks of keys picked at random among the table's records.
void BM_RandomSeek(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  const auto access = state.range(1) == 0 ? xb::Access::shared : xb::Access::exclusive;
  std::string index;
  std::string table = workspace().indexed_table(count, &index);
  IoPathSetting io(state.range(2));
  const auto& keys = workspace().keys(count);
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> pick(0, count - 1);
  std::vector<const std::string*> wanted(kSeeks);
  for (auto& w : wanted) w = &keys[pick(rng)];
  auto t = xb::Table::open(table, access);
  if (!t || !(*t)->open_index(index)) return state.SkipWithError("open failed");
  std::int64_t found = 0;
  for (auto _ : state) {
    for (const std::string* key : wanted) {
      auto r = (*t)->seek(*key);
      if (!r) return state.SkipWithError("seek failed");
      found += *r ? 1 : 0;
    }
  }
  if (found != static_cast<std::int64_t>(kSeeks) * state.iterations()) state.SkipWithError("a key was not found");
  state.counters["seeks/s"] = benchmark::Counter(static_cast<double>(kSeeks) * state.iterations(), benchmark::Counter::kIsRate);
}

// go_top, then skip(1) to the end in index order.
void BM_IndexScan(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  const auto access = state.range(1) == 0 ? xb::Access::shared : xb::Access::exclusive;
  std::string index;
  std::string table = workspace().indexed_table(count, &index);
  IoPathSetting io(state.range(2));
  auto t = xb::Table::open(table, access);
  if (!t || !(*t)->open_index(index)) return state.SkipWithError("open failed");
  std::int64_t visited = 0;
  for (auto _ : state) {
    if (!(*t)->go_top()) return state.SkipWithError("go_top failed");
    while (!(*t)->eof()) {
      ++visited;
      if (!(*t)->skip(1)) return state.SkipWithError("skip failed");
    }
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsRate);
}

// The scan of the calculation: a read-only shared open reads the table in
// index order in runs of 80 moves (about one family), each run under one
// hold of the index read lock.
void BM_IndexScanReadBatches(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  std::string index;
  std::string table = workspace().indexed_table(count, &index);
  auto t = xb::Table::open(table, xb::Access::read_only);
  if (!t || !(*t)->open_index(index)) return state.SkipWithError("open failed");
  std::int64_t visited = 0;
  for (auto _ : state) {
    if (!(*t)->go_top()) return state.SkipWithError("go_top failed");
    while (!(*t)->eof()) {
      xb::Table::ReadBatch batch(**t);
      if (!batch.status()) return state.SkipWithError("read lock failed");
      for (int i = 0; i < 80 && !(*t)->eof(); ++i) {
        ++visited;
        if (!(*t)->skip(1)) return state.SkipWithError("skip failed");
      }
    }
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsRate);
}

// The file checker on the loaded table and its index.
void BM_CheckTableAndIndex(benchmark::State& state) {
  const auto count = static_cast<std::uint32_t>(state.range(0));
  std::string index;
  std::string table = workspace().indexed_table(count, &index);
  for (auto _ : state) {
    if (!xb::check_table(table).ok() || !xb::check_index(table, index).ok())
      return state.SkipWithError("the checker found a problem");
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
}

constexpr std::int64_t kSmall = 100'000, kLarge = 1'000'000;

BENCHMARK(BM_SharedAppendTwoIndexes)
    ->ArgsProduct({{kSmall, kLarge}, {0, 1}})
    ->ArgNames({"records", "plain"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_IndexBuild)->Arg(kSmall)->Arg(kLarge)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RandomSeek)
    ->ArgsProduct({{kSmall, kLarge}, {0, 1}, {0, 1}})
    ->ArgNames({"records", "exclusive", "plain"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_IndexScanReadBatches)->Arg(kSmall)->Arg(kLarge)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckTableAndIndex)->Arg(kSmall)->Arg(kLarge)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IndexScan)
    ->ArgsProduct({{kSmall, kLarge}, {0, 1}, {0, 1}})
    ->ArgNames({"records", "exclusive", "plain"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
