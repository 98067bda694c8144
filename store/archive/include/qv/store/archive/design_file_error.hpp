#pragma once
// Why a .quordesign was refused: seven kinds, each with its text and the local API's
// answer (status, code, hint). A plain value; any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "qv/errors/api_error.hpp"

namespace qv::store {

struct DesignFileError {
  struct NotADesignFile {
    friend bool operator==(const NotADesignFile&, const NotADesignFile&) = default;
  };
  // Carries the entry name as it should be shown (already quoted and cut by the reader).
  struct ForeignFile {
    std::string name;
    friend bool operator==(const ForeignFile&, const ForeignFile&) = default;
  };
  struct Damaged {
    std::string detail;
    friend bool operator==(const Damaged&, const Damaged&) = default;
  };
  struct UnsupportedType {
    std::string message;
    friend bool operator==(const UnsupportedType&, const UnsupportedType&) = default;
  };
  struct TooNew {
    std::uint32_t format = 0;
    friend bool operator==(const TooNew&, const TooNew&) = default;
  };
  struct Invalid {
    std::string message;
    friend bool operator==(const Invalid&, const Invalid&) = default;
  };
  struct TooLarge {
    std::string message;
    friend bool operator==(const TooLarge&, const TooLarge&) = default;
  };

  using Kind = std::variant<NotADesignFile, ForeignFile, Damaged, UnsupportedType, TooNew, Invalid, TooLarge>;
  Kind kind;

  [[nodiscard]] std::string text() const;
  // The local API's error record: the text as message, with this kind's status, code and hint.
  [[nodiscard]] ApiError to_api_error() const;

  friend bool operator==(const DesignFileError&, const DesignFileError&) = default;
};

// The design check's verdict on one design entry: a newer format, or a sentence.
struct DesignCheckFailure {
  std::variant<std::uint32_t, std::string> failure;
};

// An entry that didn't read as a design: a plain JSON object whose "schema" is 4 or more
// is a newer design (held at the largest 32-bit value); anything else can't be read.
[[nodiscard]] DesignFileError unreadable_design_error(std::string_view bytes, std::string_view entry_name,
                                                      std::string_view parse_failure);
[[nodiscard]] DesignFileError design_check_error(std::string_view entry_name, const DesignCheckFailure& failure);

}  // namespace qv::store
