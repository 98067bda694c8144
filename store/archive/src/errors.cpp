#include <limits>
#include <string>

#include "qv/json/parse.hpp"
#include "qv/store/archive/design_file_error.hpp"
#include "qv/store/archive/pack_error.hpp"

namespace qv::store {
namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};

}  // namespace

std::string PackError::text() const {
  return std::visit(
      Overload{
          [](const NotAPack&) { return std::string("That file isn't a .quorpack."); },
          [](const Damaged& d) { return "The pack is damaged: " + d.detail; },
          [](const TooNew& t) {
            return "This pack was made by a newer Quorvel (pack version " + std::to_string(t.version) +
                   "). Update Quorvel, then import it.";
          },
          [](const TooLarge& t) { return t.message; },
          [](const UnsafeName& u) { return "The pack has an unsafe file name: " + u.name; },
      },
      kind);
}

std::string DesignFileError::text() const {
  return std::visit(
      Overload{
          [](const NotADesignFile&) { return std::string("That file isn't a .quordesign."); },
          [](const ForeignFile& f) {
            return "The design file has a file Quorvel never imports: " + f.name +
                   ". Design files only carry designs, pictures, sounds and videos.";
          },
          [](const Damaged& d) { return "The design file is damaged: " + d.detail; },
          [](const UnsupportedType& u) { return u.message; },
          [](const TooNew& t) {
            return "This design file was made by a newer Quorvel (format " + std::to_string(t.format) +
                   "). Update Quorvel, then import it.";
          },
          [](const Invalid& i) { return i.message; },
          [](const TooLarge& t) { return t.message; },
      },
      kind);
}

ApiError DesignFileError::to_api_error() const {
  struct Answer {
    std::uint16_t status;
    std::string_view code;
    std::string_view hint;
  };
  static constexpr Answer kAnswers[] = {
      {415, "bad_design_file", "Pick a .quordesign file exported from Quorvel."},
      {415, "unsafe_design_file", "Ask whoever shared it to export it again from Quorvel."},
      {415, "damaged_design_file", "The file may not have finished downloading. Get it again."},
      {415, "unsupported_type", "Replace that file in the design, then export again."},
      {422, "design_too_new", "Update Quorvel, then import it again."},
      {422, "invalid_design", "Ask whoever shared it to open and save it in Quorvel, then export again."},
      {413, "too_large", "Remove large videos from the design, then export it again."},
  };
  const Answer& a = kAnswers[kind.index()];
  return ApiError::new_(a.status, a.code, text(), std::string(a.hint));
}

DesignFileError unreadable_design_error(std::string_view bytes, std::string_view entry_name,
                                        std::string_view parse_failure) {
  if (auto plain = json::parse(bytes); plain) {
    if (const json::Value* schema = plain->find("schema"); schema && plain->as_object()) {
      if (const std::uint64_t* n = schema->as_u64(); n && *n >= 4) {
        constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
        return {DesignFileError::TooNew{static_cast<std::uint32_t>(*n > kMax ? kMax : *n)}};
      }
    }
  }
  return {DesignFileError::Invalid{std::string(entry_name) + " can't be read: " + std::string(parse_failure) + "."}};
}

DesignFileError design_check_error(std::string_view entry_name, const DesignCheckFailure& failure) {
  if (const auto* format = std::get_if<std::uint32_t>(&failure.failure)) return {DesignFileError::TooNew{*format}};
  return {DesignFileError::Invalid{std::string(entry_name) + ": " + std::get<std::string>(failure.failure)}};
}

}  // namespace qv::store
