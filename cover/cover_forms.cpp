// Shared pieces of the cover screens (see cover_forms.h).
#include "cover/cover_forms.h"

#include "console/keys.h"
#include "ui/fields.h"
#include "family/family.h"
#include "ui/windows.h"
#include "ui/write_report.h"
#include "store/data_files.h"

namespace cover {

std::string failure_message(const xb::Status& st) {
  std::string text(" ");
  text.append(ui::status_text(st));
  return text;
}

void save_failed(ui::Session& s, const xb::Status& st) {
  xb::ignore_status(s.areas.get(store::kAreaLista)->unlock_all(),
                    "the save already failed and is reported; the locks go with the family in any case");
  ui::report_write(s, st);
}

bool editing(const ui::Session& s) { return s.MPASA == "-"; }

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

void bind_escape(ui::Session& s, FormState& state) {
  s.console.bind(con::key::kEsc, [&s, &state](con::HotKeyContext& ctx) {
    s.MPASA.assign(1, '+');  // assign, not a literal: quiets a GCC 12 -Wrestrict false positive
    state.escaped = true;
    ctx.end_read();
  });
}

void unbind_escape(ui::Session& s) { s.console.unbind(con::key::kEsc); }

void bind_page_guard(ui::Session& s, std::function<bool()> blank) {
  for (con::Key k : {con::key::kPgDn, con::key::kPgUp}) {
    s.console.bind(k, [&s, blank](con::HotKeyContext& ctx) {
      if (blank()) {
        ui::write_aviso(s);
      } else {
        ctx.end_read_validated();
      }
    });
  }
}

void unbind_page_guard(ui::Session& s) {
  s.console.unbind(con::key::kPgDn);
  s.console.unbind(con::key::kPgUp);
}

namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

void show_cover_page(ui::Session& s, int page) {
  xb::Table& texto = *s.areas.get(store::kAreaTexto);
  std::string title;
  std::vector<std::string> lines;
  auto found = texto.seek(kScreenKey);
  if (found && *found) {
    xb::Status st = texto.skip((page - 1) * kPageRecords);
    for (int i = 0; st && i < kPageRecords && !texto.eof(); ++i) {
      auto text = texto.text("TEXTO");
      if (!text) break;
      if (i == 0) {
        title = trimmed(*text);
      } else {
        lines.push_back(*text);
      }
      st = texto.skip(1);
    }
  }
  ui::show_menu_screen(s, " " + title + " ");  // one blank each side, as every title
  for (std::size_t i = 0; i < lines.size(); ++i) s.console.say(5 + static_cast<int>(i), 1, lines[i]);
}

std::function<bool()> when_editing(ui::Session& s, int kind, std::string hint) {
  return [&s, kind, hint = std::move(hint)] { return editing(s) && ui::F_WHEN(s, kind, hint); };
}

void close_windows_above(ui::Session& s, std::size_t depth) {
  while (s.A_VENTANA.size() > depth) ui::F_CIERCUAD(s);
}

}  // namespace cover
