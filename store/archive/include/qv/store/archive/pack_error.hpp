#pragma once
// Why a .quorpack could not be read or imported; each kind has one fixed text for the
// user. A plain value; any thread.
#include <cstdint>
#include <string>
#include <variant>

#include "qv/errors/store_error.hpp"

namespace qv::store {

struct PackError {
  struct NotAPack {
    friend bool operator==(const NotAPack&, const NotAPack&) = default;
  };
  struct Damaged {
    std::string detail;
    friend bool operator==(const Damaged&, const Damaged&) = default;
  };
  struct TooNew {
    std::uint32_t version = 0;
    friend bool operator==(const TooNew&, const TooNew&) = default;
  };
  // A limit's own sentence, shown unchanged.
  struct TooLarge {
    std::string message;
    friend bool operator==(const TooLarge&, const TooLarge&) = default;
  };
  struct UnsafeName {
    std::string name;
    friend bool operator==(const UnsafeName&, const UnsafeName&) = default;
  };

  using Kind = std::variant<NotAPack, Damaged, TooNew, TooLarge, UnsafeName>;
  Kind kind;

  [[nodiscard]] std::string text() const;
  // The store error that carries this pack error's text.
  [[nodiscard]] StoreError to_store_error() const { return StoreError::Pack{text()}; }

  friend bool operator==(const PackError&, const PackError&) = default;
};

}  // namespace qv::store
