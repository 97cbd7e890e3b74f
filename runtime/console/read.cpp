// READ: runs the fields of a form in order.
//
// Invariants: exactly one field has the cursor while the READ runs; its
// variable is assigned only when it is left (or before a hot key handler
// runs), and only if the operator typed into it; Esc puts back the value the
// field had when the cursor entered it; WHEN is asked every time the cursor
// would enter a field, VALID every time it would leave by any key but Esc.
#include <optional>

#include "console/field_edit.h"
#include "console/get.h"

namespace con {

class ReadSession {
 public:
  explicit ReadSession(GetList& list) : list_(list), console_(list.console()) {}
  ReadResult run();

  Get& active() { return list_[cur_]; }
  void request_end(const EndRead& request) { end_request_ = request; }
  void redisplay() {
    buf_->reload(true);
    paint_active();
  }

 private:
  int find_enterable(int from, int step);
  void enter(int index);
  bool validate_leave();
  void leave(int step, bool end_past_edge);
  void process(Key k);
  void run_hot_key(Key k, const HotKeyHandler& handler);
  void escape();
  void typed(Key k);
  void finish_visit() { updated_ = updated_ || visit_changed_; }
  void paint_active();

  GetList& list_;
  Console& console_;
  int cur_ = -1;
  std::optional<detail::FieldBuffer> buf_;
  Value entry_value_;
  bool visit_assigned_ = false;
  bool visit_changed_ = false;
  bool updated_ = false;
  bool ended_ = false;
  std::optional<Key> pending_key_;
  std::optional<EndRead> end_request_;
};

// While a READ runs it is the console's running READ; the one it interrupted
// (a READ started by a hot key handler) comes back when it ends.
class RunningRead {
 public:
  RunningRead(Console& console, ReadSession* read) : console_(console), outer_(console.running_read()) {
    console_.set_running_read(read);
  }
  ~RunningRead() { console_.set_running_read(outer_); }
  RunningRead(const RunningRead&) = delete;
  RunningRead& operator=(const RunningRead&) = delete;

 private:
  Console& console_;
  ReadSession* outer_;
};

int ReadSession::find_enterable(int from, int step) {
  for (int i = from; i >= 0 && i < static_cast<int>(list_.size()); i += step) {
    const auto& when = list_[i].options.when;
    if (!when || when()) return i;
  }
  return -1;
}

void ReadSession::enter(int index) {
  if (cur_ >= 0 && buf_) detail::paint_field(console_, active(), field_display(active(), console_.settings()), false);
  cur_ = index;
  buf_.emplace(active(), console_.settings());
  entry_value_ = read_var(active().var);
  visit_assigned_ = false;
  visit_changed_ = false;
}

// Assigns a typed buffer, checks a date, runs VALID. False keeps the cursor
// in the field.
bool ReadSession::validate_leave() {
  if (buf_->changed()) {
    auto v = buf_->value();
    if (!v) {  // impossible date: message, wait, the key then acts normally
      if (console_.settings().scoreboard) {
        paint_active();
        console_.scoreboard("Invalid date");
        console_.screen().suppress_cursor(true);
        pending_key_ = console_.wait_key();
        console_.screen().suppress_cursor(false);
        console_.scoreboard("            ");
      }
      buf_->restart();
      return false;
    }
    write_var(active().var, *v);
    visit_assigned_ = true;
    visit_changed_ = true;
    buf_->reload(false);
  }
  const auto& valid = active().options.valid;
  if (valid && !valid()) {
    buf_->reload(false);
    buf_->restart();
    return false;
  }
  return true;
}

void ReadSession::leave(int step, bool end_past_edge) {
  if (!validate_leave()) return;
  finish_visit();
  if (end_request_) {  // VALID asked the form to end
    ended_ = true;
    return;
  }
  int next = find_enterable(cur_ + step, step);
  if (next >= 0) {
    enter(next);
  } else if (end_past_edge) {
    ended_ = true;
  } else {
    const auto& when = active().options.when;
    if (when) when();  // the cursor bounces back into the field it left
    enter(cur_);
  }
}

void ReadSession::escape() {
  if (visit_assigned_) write_var(active().var, entry_value_);
  visit_changed_ = false;
  ended_ = true;
}

void ReadSession::typed(Key k) {
  auto result = buf_->type_char(static_cast<std::uint8_t>(k), console_.settings().insert);
  if (result != detail::Typed::kFilled) return;
  if (console_.settings().bell) console_.bell();
  if (!console_.settings().confirm) leave(+1, true);
}

void ReadSession::run_hot_key(Key k, const HotKeyHandler& handler) {
  if (buf_->changed()) {
    if (auto v = buf_->value()) {
      write_var(active().var, *v);
      visit_assigned_ = true;
      visit_changed_ = true;
    }
  }
  HotKeyContext context(console_, k, this);
  handler(context);
  console_.set_last_key(k);
  buf_->reload(true);
  if (!end_request_) return;
  if (!end_request_->validated || validate_leave()) {
    finish_visit();
    ended_ = true;
  } else {
    end_request_.reset();  // VALID refused: the READ goes on in the field
  }
}

void ReadSession::process(Key k) {
  if (auto handler = console_.hot_key(k)) {
    run_hot_key(k, *handler);
    return;
  }
  const bool read_exit = console_.settings().read_exit;
  switch (k) {
    case key::kEsc:
      if (console_.settings().escape) escape();
      return;
    case key::kEnter: leave(+1, true); return;
    case key::kDown:
    case key::kTab: leave(+1, read_exit); return;
    case key::kUp:
    case key::kShiftTab: leave(-1, read_exit); return;
    case key::kPgDn:
    case key::kPgUp:
    case key::kCtrlW:
      if (validate_leave()) {
        finish_visit();
        ended_ = true;
      }
      return;
    case key::kCtrlHome:
      if (validate_leave()) {
        finish_visit();
        int first = find_enterable(0, +1);
        enter(first >= 0 ? first : cur_);
      }
      return;
    case key::kIns: console_.toggle_insert(); return;
    default: break;
  }
  if (buf_->edit(k)) return;
  if (is_char_key(k)) typed(k);
}

void ReadSession::paint_active() {
  Get& get = active();
  detail::paint_field(console_, get, detail::shown_text(get, buf_->text()), true);
  console_.screen().set_cursor(get.row, get.col + buf_->cursor());
}

ReadResult ReadSession::run() {
  RunningRead running(console_, this);
  console_.show_insert_flag();
  int first = find_enterable(0, +1);
  if (first >= 0) enter(first);
  while (first >= 0 && !ended_) {
    if (end_request_) {  // a WHEN asked the form to end
      finish_visit();
      break;
    }
    paint_active();
    Key k;
    if (pending_key_) {
      k = *pending_key_;
      pending_key_.reset();
    } else {
      k = console_.wait_key();
    }
    process(k);
  }
  list_.display_all();
  list_.clear();
  if (end_request_ && end_request_->keep_clear) console_.clear_rect(*end_request_->keep_clear);
  return ReadResult{updated_, console_.last_key()};
}

void Console::end_read(const EndRead& request) {
  if (running_read_ != nullptr) running_read_->request_end(request);
}

ReadResult read(GetList& list) {
  ReadSession session(list);
  return session.run();
}

FieldType HotKeyContext::type() const { return type_of(read_->active().var); }
const std::string& HotKeyContext::name() const { return read_->active().options.name; }
Value HotKeyContext::value() const { return read_var(read_->active().var); }
void HotKeyContext::set_value(const Value& value) { write_var(read_->active().var, value); }
void HotKeyContext::redisplay() { read_->redisplay(); }

}  // namespace con
