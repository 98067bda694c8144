#pragma once
// The account the relay answers after a Facebook sign-in. Plain value; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/cloud/facebook_page.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

struct FacebookAccount {
  std::string id;
  std::string name;
  std::vector<cloud::Page> pages;
  friend bool operator==(const FacebookAccount&, const FacebookAccount&) = default;
};

// None unless the answer has a text "/user/id" and a "pages" array.
[[nodiscard]] std::optional<FacebookAccount> parse_facebook_account(const json::Value& answer);

// An owned copy of an optional borrowed text.
[[nodiscard]] std::optional<std::string> opt_string(std::optional<std::string_view> text);

}  // namespace qv::engine
