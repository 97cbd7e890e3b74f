#include "xbase/layout.h"

#include <cctype>

namespace xb {

RecordLayout::RecordLayout(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
  offsets_.reserve(fields_.size());
  std::uint32_t at = 1;
  for (const auto& f : fields_) {
    offsets_.push_back(at);
    at += f.length;
  }
  record_length_ = at;
}

std::optional<std::size_t> RecordLayout::find(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string& n = fields_[i].name;
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < n.size() && same; ++k)
      same = std::toupper(static_cast<unsigned char>(n[k])) == std::toupper(static_cast<unsigned char>(name[k]));
    if (same) return i + 1;
  }
  return std::nullopt;
}

}  // namespace xb
