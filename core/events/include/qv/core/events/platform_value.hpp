#pragma once
// An amount in a platform's own currency (bits, KICKs, jewels, or another by name).
// Plain value; any thread.
#include <cstdint>
#include <string>
#include <variant>

#include "qv/json/read.hpp"

namespace qv {

// "bits", "kicks", "jewels", or {"other": "<name>"} for any other currency.
struct PlatformUnit {
  enum class Kind : std::uint8_t { Bits, Kicks, Jewels, Other };
  Kind kind = Kind::Bits;
  std::string other;  // the currency's name when kind is Other

  [[nodiscard]] static PlatformUnit bits() { return {Kind::Bits, {}}; }
  [[nodiscard]] static PlatformUnit kicks() { return {Kind::Kicks, {}}; }
  [[nodiscard]] static PlatformUnit jewels() { return {Kind::Jewels, {}}; }
  [[nodiscard]] static PlatformUnit named(std::string name) { return {Kind::Other, std::move(name)}; }

  friend bool operator==(const PlatformUnit&, const PlatformUnit&) = default;
};

using CheerUnit = PlatformUnit;

struct PlatformValue {
  PlatformUnit unit;
  std::uint64_t amount = 0;
  friend bool operator==(const PlatformValue&, const PlatformValue&) = default;
};

}  // namespace qv

namespace qv::json {

// PlatformUnit is read and written through this externally tagged form.
using PlatformUnitForm = std::variant<Unit, Unit, Unit, std::string>;
QV_JSON_EXTERNAL(PlatformUnitForm, "bits", "kicks", "jewels", "other")

template <>
struct Codec<qv::PlatformUnit> {
  using Form = PlatformUnitForm;
  static std::string expected() { return Codec<Form>::expected(); }
  static Form form_of(const qv::PlatformUnit& u);
  static qv::PlatformUnit from_form(const Form& f);

  static bool read(TextReader& in, qv::PlatformUnit& out) {
    Form f;
    if (!Codec<Form>::read(in, f)) return false;
    out = from_form(f);
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, qv::PlatformUnit& out) {
    Form f;
    if (!Codec<Form>::read(in, n, f)) return false;
    out = from_form(f);
    return true;
  }
  static void write(Writer& w, const qv::PlatformUnit& u) { Codec<Form>::write(w, form_of(u)); }
  static Value to_value(const qv::PlatformUnit& u) { return Codec<Form>::to_value(form_of(u)); }
};

}  // namespace qv::json

namespace qv {
QV_JSON_RECORD(PlatformValue, field("unit", &Self::unit), field("amount", &Self::amount))
}  // namespace qv
