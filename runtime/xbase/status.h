// Errors as values: every operation of the table engine returns a Status or
// a Result<T> that the caller must look at. Nothing throws across the engine's
// interface, and a damaged file is reported, never repaired in passing.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace xb {

enum class Errc {
  ok,
  not_found,     // file or name does not exist
  io,            // the operating system refused a read, write or open
  damaged,       // the file does not follow its layout
  locked,        // another station holds the lock or the file exclusively
  bad_argument,  // the caller asked for something impossible
  does_not_fit,  // a value does not fit its field
  unsupported,   // a valid file or expression this engine does not handle
  wrong_key,     // an index file built on another key expression than expected
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Errc code, std::string message) : code_(code), message_(std::move(message)) {}
  static Status ok() { return {}; }
  bool is_ok() const { return code_ == Errc::ok; }
  explicit operator bool() const { return is_ok(); }
  Errc code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  Errc code_ = Errc::ok;
  std::string message_;
};

// The one way to drop a Status on purpose, where nothing is left to do with
// a failure: an unlock or a close on the way out, after the failure that
// matters was reported. `why` says so at the call and makes every such place
// easy to find.
inline void ignore_status(const Status& status, const char* why) {
  static_cast<void>(status);
  static_cast<void>(why);
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Status error) : v_(std::move(error)) {}
  Result(Errc code, std::string message) : v_(Status(code, std::move(message))) {}
  bool is_ok() const { return v_.index() == 0; }
  explicit operator bool() const { return is_ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  Status status() const { return is_ok() ? Status() : std::get<1>(v_); }

 private:
  std::variant<T, Status> v_;
};

}  // namespace xb
