// Settings restored and saved (see settings_io.h).
#include "ui/settings_io.h"

#include <filesystem>

#include "store/data_files.h"
#include "store/settings.h"
#include "store/startup_failures.h"
#include "xbase/table.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using store::settings::number;
using store::settings::text;

void load_typed(Session& s) {
  s.MMEMCOLOR = text(s.settings, "MMEMCOLOR", "-");
  s.MMEMAVISO = text(s.settings, "MMEMAVISO", "");
  s.MMEMCONFIR = text(s.settings, "MMEMCONFIR", "-");
  s.MMEMCURSOR = number(s.settings, "MMEMCURSOR", 1);
}

// A number keeps the width and decimals the file gave it.
xb::Status put_number(xb::mem::Vars& vars, std::string_view name, double value) {
  xb::mem::Number n = xb::mem::Number::of(value);
  if (const xb::mem::Number* old = vars.number(name)) {
    n.width = old->width;
    n.decimals = old->decimals;
  }
  return vars.set(name, n);
}

xb::Status store_typed(Session& s) {
  for (auto [name, value] : {std::pair<const char*, const std::string*>{"MMEMCOLOR", &s.MMEMCOLOR},
                             {"MMEMAVISO", &s.MMEMAVISO},
                             {"MMEMCONFIR", &s.MMEMCONFIR},
                             {"MMEMIMPOR", &s.MMEMIMPOR}}) {
    if (xb::Status st = s.settings.set(name, *value); !st) return st;
  }
  return put_number(s.settings, "MMEMCURSOR", s.MMEMCURSOR);
}

}  // namespace

xb::Status restore_settings(Session& s) {
  const std::string file = s.areas.path(store::kSettings);
  s.settings = store::settings::before_restore();
  if (!fs::exists(file)) {
    const std::string shipped = s.areas.path(store::kSettingsTemplate);
    if (!fs::exists(shipped)) return store::explained(store::kSettings, {xb::Errc::not_found, "no such file"});
    std::error_code ec;
    fs::rename(shipped, file, ec);
    if (ec) return store::rename_failed(store::kSettingsTemplate, store::kSettings, ec.message());
  }
  auto restored = xb::mem::restore(file);
  if (!restored) return store::explained(store::kSettings, restored.status());
  s.settings.merge(*restored);
  store::settings::force_after_restore(s.settings);
  load_typed(s);
  return xb::Status::ok();
}

xb::Status save_settings(Session& s) {
  if (xb::Status st = store_typed(s); !st) return st;
  return xb::mem::save(s.areas.path(store::kSettings), s.settings, store::settings::kPrefix);
}

xb::Status flush_if_wanted(Session& s) {
  return text(s.settings, "MMEMDOS", "+") == "-" ? xb::flush_all_open() : xb::Status::ok();
}

}  // namespace ui
