// The console session: colours, scoreboard, key reads and hot key table.
#include "console/console.h"

#include "console/get.h"

namespace con {

// Clears the screen model in the default standard colour, so the first present shows a blank
// screen in that colour.
Console::Console(Backend& backend) : backend_(backend), colours_(default_colours()) {
  screen_.clear(colours_.standard);
}

bool Console::set_colour(std::string_view colour_string) {
  // The string is parsed against the current colours, so the result can build on them.
  auto parsed = parse_colour_string(colour_string, colours_);
  if (!parsed) return false;
  // In monochrome mode a valid string still returns true but leaves the colours as they are.
  if (!monochrome_) colours_ = *parsed;
  return true;
}

void Console::set_monochrome(bool on) {
  monochrome_ = on;
  // Turning monochrome off keeps the defaults until the next set_colour.
  if (on) colours_ = default_colours();
}

void Console::clear_screen() {
  screen_.clear(colours_.standard);
  screen_.set_cursor(0, 0);
}

void Console::scoreboard(std::string_view text) {
  // Draws at row 0, col 60 in the standard colour; with the scoreboard off nothing is drawn.
  if (settings_.scoreboard) screen_.write(kScoreboardRow, kScoreboardCol, text, colours_.standard);
}

void Console::show_insert_flag() { scoreboard(settings_.insert ? "Ins" : "   "); }

void Console::toggle_insert() {
  settings_.insert = !settings_.insert;
  show_insert_flag();
}

Key Console::accept(Key k) {
  // The throw comes before LastKey is updated, so an Alt+C that cancels never becomes LastKey.
  if (k == key::kAltC && settings_.cancel) throw Cancelled();
  last_key_ = k;
  return k;
}

Key Console::wait_key() {
  // The screen is shown before any key is taken, and keys in the type-ahead buffer are served
  // before the back end is asked.
  backend_.present(screen_);
  if (!typeahead_.empty()) {
    Key k = typeahead_.front();
    typeahead_.pop_front();
    return accept(k);
  }
  auto k = backend_.read_key(-1);
  // A wait of -1 has no limit; an empty result is accepted as kNone and becomes LastKey.
  return accept(k.value_or(key::kNone));
}

std::optional<Key> Console::wait_key_for(int ms) {
  backend_.present(screen_);
  if (!typeahead_.empty()) {
    Key k = typeahead_.front();
    typeahead_.pop_front();
    return accept(k);
  }
  auto k = backend_.read_key(ms);
  if (!k) return std::nullopt;  // a timeout leaves LastKey alone
  return accept(*k);
}

Key Console::next_key() {
  if (typeahead_.empty()) {
    // Polls with a zero wait. A key found is queued so that the next wait_key returns it. It
    // bypasses accept, so LastKey is untouched and Alt+C is not acted on here.
    auto k = backend_.read_key(0);
    if (!k) return key::kNone;
    typeahead_.push_back(*k);
  }
  return typeahead_.front();
}

void Console::stuff_keys(std::vector<Key> keys) { typeahead_.assign(keys.begin(), keys.end()); }

void Console::stuff_text(std::string_view cp850_text) {
  typeahead_.clear();
  // The cast through uint8_t makes bytes above 127 key codes 128-255 instead of negative values.
  for (char c : cp850_text) typeahead_.push_back(static_cast<std::uint8_t>(c));
}

void Console::bind(Key k, HotKeyHandler handler) { hot_keys_[k] = std::move(handler); }

void Console::unbind(Key k) { hot_keys_.erase(k); }

std::optional<HotKeyHandler> Console::hot_key(Key k) const {
  auto it = hot_keys_.find(k);
  if (it == hot_keys_.end()) return std::nullopt;
  return it->second;
}

bool Console::run_hot_key(Key k) {
  // The handler is taken as a copy, so it can unbind its own key while it runs.
  auto handler = hot_key(k);
  if (!handler) return false;
  HotKeyContext context(*this, k, nullptr);
  (*handler)(context);
  return true;
}

}  // namespace con
