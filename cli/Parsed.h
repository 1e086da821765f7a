// The one shape of "a value or the reason it cannot be had" in the command
// line: a reader returns the value, or an error of one line naming the
// option and what was given.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace meridex::cli {

template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // one line when there is no value

  static Parsed ok(T v) { return Parsed{std::move(v), {}}; }
  static Parsed failed(std::string message) { return Parsed{std::nullopt, std::move(message)}; }
  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

}  // namespace meridex::cli
