#pragma once
// A design document: the descriptive header (format number, id, name, tags, flags,
// origin, times) and its content, whose kind stands beside the header as the members
// `kind` and `content`. Plain data; any thread.
//
// Read only from an object (there is no array form); header members are read in place,
// every other member is buffered, then `kind` and `content` are taken from the buffer.
// Written with every member, in the order schema, id, name, description, tags, vexa,
// built_in, branded, origin, kind, content, created_at, updated_at.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/designs/design_content.hpp"
#include "qv/core/designs/design_enums.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::designs {

struct Tags {
  DesignStyle style{};
  DesignMotion motion{};
  friend bool operator==(const Tags&, const Tags&) = default;
};
QV_JSON_RECORD(Tags, field("style", &Self::style), field("motion", &Self::motion))

struct Origin {
  OriginType type{};
  std::optional<std::string> from;    // written as null when none
  std::optional<std::string> source;  // left out when none
  friend bool operator==(const Origin&, const Origin&) = default;
};
QV_JSON_RECORD(Origin,
               field("type", &Self::type),
               field("from", &Self::from, defaulted),
               field("source", &Self::source, defaulted, omit_if_none))

// The members a design reads in place; errors name it "struct Design".
struct DesignHeader {
  std::uint32_t schema = 0;  // design format; the design checks take 1 to 3
  std::string id;
  std::string name;
  std::string description;
  Tags tags;
  bool vexa = false;
  bool built_in = false;
  bool branded = false;  // carries the product's mark
  Origin origin;
  std::int64_t created_at = 0;  // ms since the Unix epoch; 0 for built-in designs
  std::int64_t updated_at = 0;

  friend bool operator==(const DesignHeader&, const DesignHeader&) = default;
};
QV_JSON_RECORD_NAMED(DesignHeader, "Design",
                     field("schema", &Self::schema),
                     field("id", &Self::id),
                     field("name", &Self::name),
                     field("description", &Self::description, defaulted),
                     field("tags", &Self::tags),
                     field("vexa", &Self::vexa, defaulted),
                     field("built_in", &Self::built_in, defaulted),
                     field("branded", &Self::branded, defaulted),
                     field("origin", &Self::origin),
                     field("created_at", &Self::created_at, defaulted),
                     field("updated_at", &Self::updated_at, defaulted))

struct Design : DesignHeader {
  DesignContent content;

  [[nodiscard]] DesignKind kind() const { return kind_of(content); }

  // One document; whitespace may surround it (design file entries, the store's column).
  [[nodiscard]] static Result<Design, json::Error> from_json_bytes(std::string_view bytes);
  [[nodiscard]] static Result<Design, json::Error> from_json_text(std::string_view text);
  // A parsed value (synced documents, the built-in catalogue).
  [[nodiscard]] static Result<Design, json::Error> from_value(const json::Value& value);
  // null gives none (a store item's preview).
  [[nodiscard]] static Result<std::optional<Design>, json::Error> optional_from_value(const json::Value& value);

  // Compact text for the store; pretty text (two-space indent) for design files.
  [[nodiscard]] std::string serialize() const;
  [[nodiscard]] std::string write_pretty() const;
  // The value tree of the API's answers: keys in byte order at every level.
  [[nodiscard]] json::Value to_value() const;

  friend bool operator==(const Design&, const Design&) = default;
};

// The value tree of a design (the synced document's data): Design::to_value.
[[nodiscard]] inline json::Value design_to_value(const Design& design) { return design.to_value(); }

}  // namespace qv::designs

namespace qv::json {

template <>
struct Codec<designs::Design> {
  static std::string expected() { return "struct Design"; }
  static bool read(TextReader& in, designs::Design& out);
  static bool read(TreeReader& in, const Value& n, designs::Design& out);
  static bool read(TreeReader& in, const Content& n, designs::Design& out);
  static void write(Writer& w, const designs::Design& v);
  static Value to_value(const designs::Design& v);
};

}  // namespace qv::json
