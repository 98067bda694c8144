#pragma once
// Shared plumbing for the ICU-backed helpers.
#include <qv/text/utf8.hpp>

#include <unicode/stringpiece.h>
#include <unicode/utypes.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::detail {

// ICU reads ill-formed UTF-8 by its own rules; feed it text already read our way.
class WellFormed {
 public:
  explicit WellFormed(std::string_view text) : view_(text) {
    if (!is_valid_utf8(text)) {
      owned_ = utf8_lossy(text);
      view_ = owned_;
    }
  }
  [[nodiscard]] icu::StringPiece piece() const {
    return icu::StringPiece(view_.data(), static_cast<int32_t>(view_.size()));
  }
  [[nodiscard]] std::size_t size() const { return view_.size(); }

 private:
  std::string owned_;
  std::string_view view_;
};

// ICU fails here only without its data or memory: a broken installation, not input.
inline void check_icu(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

}  // namespace qv::detail
