// The scripted back end: key script parsing, snapshots, screen as UTF-8.
#include "console/scripted_backend.h"

#include <array>
#include <cctype>
#include <string>

#include "common/cp850.h"

namespace con {
namespace {

// One script name paired with the key it types.
struct KeyName {
  std::string_view name;
  Key key;
};

constexpr std::array<KeyName, 27> kKeyNames{{
    {"Enter", key::kEnter},        {"Esc", key::kEsc},          {"Ins", key::kIns},
    {"Del", key::kDel},            {"Home", key::kHome},        {"End", key::kEnd},
    {"PgUp", key::kPgUp},          {"PgDn", key::kPgDn},        {"Up", key::kUp},
    {"Down", key::kDown},          {"Left", key::kLeft},        {"Right", key::kRight},
    {"Backspace", key::kBackspace}, {"Tab", key::kTab},          {"ShiftTab", key::kShiftTab},
    {"Space", key::kSpace},        {"CtrlHome", key::kCtrlHome}, {"CtrlEnd", key::kCtrlEnd},
    {"CtrlPgUp", key::kCtrlPgUp},  {"CtrlPgDn", key::kCtrlPgDn}, {"CtrlLeft", key::kCtrlLeft},
    {"CtrlRight", key::kCtrlRight}, {"AltC", key::kAltC},        {"AltX", key::kAltX},
    {"CtrlUp", key::kCtrlUp},      {"CtrlDown", key::kCtrlDown}, {"CtrlDel", key::kCtrlDel},
}};

// Tried in order: exact table names, "Ctrl+" with one letter (folded to upper case), F with a
// number from 1 to 10, '#' with a decimal code taken as is; anything else throws, so "F11" ends in
// the exception.
Key named_key(std::string_view name) {
  for (const auto& k : kKeyNames)
    if (k.name == name) return k.key;
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+" && std::isalpha(static_cast<unsigned char>(name[5])))
    return key::ctrl(static_cast<char>(std::toupper(static_cast<unsigned char>(name[5]))));
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = std::stoi(std::string(name.substr(1)));
    if (n >= 1 && n <= 10) return key::f(n);
  }
  if (name.size() >= 2 && name[0] == '#') return std::stoi(std::string(name.substr(1)));
  throw std::invalid_argument("unknown key name in script: " + std::string(name));
}

// Cells come through Screen::at, so rows outside the model read as blanks; the loop stops at
// column 79 whatever width asks, and one cell may become several UTF-8 bytes.
std::string cells_utf8(const Screen& screen, int row, int col, int width) {
  std::string cp;
  for (int c = col; c < col + width && c < kCols; ++c) cp += static_cast<char>(screen.at(row, c).ch);
  return rt::to_utf8(cp);
}

}  // namespace

std::vector<Key> parse_script(std::string_view script) {
  std::vector<Key> keys;
  std::size_t i = 0;
  std::string plain;
  // Plain text is gathered and converted as a whole so multibyte UTF-8 characters decode; each
  // resulting code page byte becomes one key.
  auto flush_plain = [&] {
    for (char c : rt::from_utf8(plain)) keys.push_back(static_cast<std::uint8_t>(c));
    plain.clear();
  };
  while (i < script.size()) {
    // A doubled opening brace is a literal brace; a lone '}' outside a name stays plain text.
    if (script[i] == '{' && i + 1 < script.size() && script[i + 1] == '{') {
      plain += '{';
      i += 2;
    } else if (script[i] == '{') {
      std::size_t close = script.find('}', i);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in script");
      // Pending plain text is flushed first so keys keep script order.
      flush_plain();
      // The name is everything up to the first closing brace, untrimmed, so "{ Enter}" is unknown.
      keys.push_back(named_key(script.substr(i + 1, close - i - 1)));
      i = close + 1;
    } else {
      plain += script[i++];
    }
  }
  flush_plain();
  return keys;
}

std::vector<std::string> screen_lines(const Screen& screen) {
  std::vector<std::string> lines;
  for (int row = 0; row < kRows; ++row) lines.push_back(cells_utf8(screen, row, 0, kCols));
  return lines;
}

std::string Snapshot::text(int row, int col, int width) const { return cells_utf8(screen, row, col, width); }

ScriptedBackend::ScriptedBackend(std::string_view script, bool colour) : colour_(colour) { feed(script); }

void ScriptedBackend::feed(std::string_view script) { feed_keys(parse_script(script)); }

void ScriptedBackend::feed_keys(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

// An empty queue ends the test only when the caller would wait forever (negative timeout); with a
// finite timeout it reports no key, like a real wait running out.
std::optional<Key> ScriptedBackend::read_key(int timeout_ms) {
  if (keys_.empty()) {
    if (timeout_ms < 0) throw ScriptEnded();
    return std::nullopt;
  }
  // The snapshot copies what was last presented, not the program's current model, and is recorded
  // only when a key is actually delivered.
  snapshots_.push_back(Snapshot{shown_});
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

std::string ScriptedBackend::text(int row, int col, int width) const { return cells_utf8(shown_, row, col, width); }

}  // namespace con
