// Whole-table operations built on the record interface: appending the
// records of another table by field name, and locating a record by a
// condition.
#include <vector>

#include "xbase/table_impl.h"

namespace xb {
namespace {

// A field of the target table and the field of the same name in the source.
struct FieldPair {
  std::size_t target;
  std::size_t source;
  char type;
};

Result<std::vector<FieldPair>> pair_fields(const Table& target, const Table& source) {
  std::vector<FieldPair> pairs;
  const RecordLayout& layout = target.layout();
  for (std::size_t i = 1; i <= layout.field_count(); ++i) {
    const FieldDef& f = layout.field(i);
    auto j = source.layout().find(f.name);
    if (!j) continue;
    const FieldDef& g = source.layout().field(*j);
    if (g.type != f.type)
      return Status(Errc::bad_argument, "field " + f.name + " is of type " + std::string(1, g.type) + " in " +
                                            source.path() + " but " + std::string(1, f.type) + " in " + target.path());
    pairs.push_back({i, *j, f.type});
  }
  return pairs;
}

Status copy_field(Table& target, const Table& source, const FieldPair& p) {
  switch (p.type) {
    case 'N': {
      auto v = source.number(p.source);
      return v ? target.set_number(p.target, *v) : v.status();
    }
    case 'D': {
      auto v = source.date(p.source);
      return v ? target.set_date(p.target, *v) : v.status();
    }
    case 'L': {
      auto v = source.logical(p.source);
      return v ? target.set_logical(p.target, *v) : v.status();
    }
    case 'C': {
      auto v = source.text(p.source);
      if (!v) return v.status();
      std::string_view t = *v;
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      return target.set_text(p.target, t);
    }
    default:
      return Status(Errc::unsupported, "fields of type " + std::string(1, p.type) + " are not copied");
  }
}

Status copy_record(Table& target, const Table& source, const std::vector<FieldPair>& pairs) {
  if (Status s = target.append_blank(); !s) return s;
  for (const auto& p : pairs)
    if (Status s = copy_field(target, source, p); !s) return s;
  if (source.deleted())
    if (Status s = target.delete_record(); !s) return s;
  if (Status s = target.commit(); !s) return s;
  return target.file_locked() || target.access() == Access::exclusive ? Status() : target.unlock(target.recno());
}

Result<bool> scan(Table& t, const Table::Condition& condition) {
  while (!t.eof()) {
    if (condition(t)) return true;
    if (Status s = t.skip(1); !s) return s;
  }
  return false;
}

}  // namespace

Status Table::append_from(Table& source) {
  auto pairs = pair_fields(*this, source);
  if (!pairs) return pairs.status();
  auto count = source.reccount();
  if (!count) return count.status();
  for (std::uint32_t r = 1; r <= *count; ++r) {
    if (Status s = source.go_to(r); !s) return s;
    if (source.deleted() && !source.show_deleted()) continue;
    if (Status s = copy_record(*this, source, *pairs); !s)
      return Status(s.code(), s.message() + " (record " + std::to_string(r) + " of " + source.path() + ")");
  }
  return {};
}

Result<bool> Table::locate(const Condition& condition) {
  if (Status s = go_top(); !s) return s;
  return scan(*this, condition);
}

Result<bool> Table::continue_locate(const Condition& condition) {
  if (Status s = skip(1); !s) return s;
  return scan(*this, condition);
}

}  // namespace xb
