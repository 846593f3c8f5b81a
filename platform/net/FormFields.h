#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The fields of a form post, in the order they were added. Numbers go out as decimal text.
class FormFields {
 public:
  FormFields& add(std::string name, std::string value);
  FormFields& add(std::string name, const char* value) { return add(std::move(name), std::string(value)); }
  template <std::integral T>
  requires(!std::same_as<T, bool>) FormFields& add(std::string name, T value) {
    return add(std::move(name), std::to_string(value));
  }
  FormFields& add(std::string name, double value);
  FormFields& add(std::string name, bool value) = delete;

  bool empty() const { return fields_.empty(); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

  // application/x-www-form-urlencoded: name=value pairs joined by "&", every byte but the unreserved
  // ones (letters, digits, "-", ".", "_", "~") written as %XX of its UTF-8 byte.
  std::string encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Percent-encodes one name or value for a form body or a query.
std::string formEscape(std::string_view text);

}  // namespace platform
