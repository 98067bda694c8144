#pragma once
// The user's "My links" (settings row `creator_links`): a handle or link per platform
// and page, a note on when they stream, labelled links of their own, and any other
// top-level keys, kept whole and written back. Also the resolved view overlays show
// (ResolvedLinks, only written). Plain values; any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::settings {

struct CustomLink {
  std::string label;
  std::string value;

  friend bool operator==(const CustomLink&, const CustomLink&) = default;
};
QV_JSON_RECORD(CustomLink, field("label", &Self::label), field("value", &Self::value))

struct CreatorLinks {
  std::optional<std::string> twitch;
  std::optional<std::string> youtube;
  std::optional<std::string> kick;
  std::optional<std::string> facebook;
  std::optional<std::string> discord;
  std::optional<std::string> instagram;
  std::optional<std::string> x;
  std::optional<std::string> tiktok;
  std::optional<std::string> website;
  std::optional<std::string> schedule_text;
  std::vector<CustomLink> custom;
  // Every other top-level key with its value, in key order.
  json::Object extra;

  // From the stored text: an object only; only whitespace may follow it.
  [[nodiscard]] static Result<CreatorLinks, json::Error> deserialize(std::string_view text);
  // Compact text: the ten texts (null when empty), custom, then the extra keys.
  [[nodiscard]] std::string serialize() const;

  friend bool operator==(const CreatorLinks&, const CreatorLinks&) = default;
};

// The ten text members in writing order.
struct CreatorLinkText {
  std::string_view key;
  std::optional<std::string> CreatorLinks::*member;
};
inline constexpr std::array<CreatorLinkText, 10> kCreatorLinkTexts{{
    {"twitch", &CreatorLinks::twitch},
    {"youtube", &CreatorLinks::youtube},
    {"kick", &CreatorLinks::kick},
    {"facebook", &CreatorLinks::facebook},
    {"discord", &CreatorLinks::discord},
    {"instagram", &CreatorLinks::instagram},
    {"x", &CreatorLinks::x},
    {"tiktok", &CreatorLinks::tiktok},
    {"website", &CreatorLinks::website},
    {"schedule_text", &CreatorLinks::schedule_text},
}};

// What overlays show: links in link form, the display list and the next stream.
struct ResolvedLinks {
  std::optional<std::string> twitch;
  std::optional<std::string> youtube;
  std::optional<std::string> kick;
  std::optional<std::string> facebook;
  std::optional<std::string> discord;
  std::optional<std::string> instagram;
  std::optional<std::string> x;
  std::optional<std::string> tiktok;
  std::optional<std::string> website;
  std::vector<CustomLink> custom;
  std::vector<std::string> socials;
  std::optional<std::string> channel_name;
  std::optional<std::string> next_stream;
  std::optional<std::int64_t> next_stream_at;

  friend bool operator==(const ResolvedLinks&, const ResolvedLinks&) = default;
};
QV_JSON_RECORD(ResolvedLinks,
    field("twitch", &Self::twitch),
    field("youtube", &Self::youtube),
    field("kick", &Self::kick),
    field("facebook", &Self::facebook),
    field("discord", &Self::discord),
    field("instagram", &Self::instagram),
    field("x", &Self::x),
    field("tiktok", &Self::tiktok),
    field("website", &Self::website),
    field("custom", &Self::custom),
    field("socials", &Self::socials),
    field("channel_name", &Self::channel_name),
    field("next_stream", &Self::next_stream),
    field("next_stream_at", &Self::next_stream_at))

// The resolved view as a value (all fourteen members).
[[nodiscard]] json::Value serialize_links_page(const ResolvedLinks& links);
// The links answer and frame: the record's members, its extra keys and `resolved`.
[[nodiscard]] json::Value serialize_links_response(const CreatorLinks& links, const ResolvedLinks& resolved);

}  // namespace qv::settings

namespace qv::json {

// An object only (no array form); unknown keys are collected into `extra`, where a
// repeated one keeps its later value.
template <>
struct Codec<qv::settings::CreatorLinks> {
  using L = qv::settings::CreatorLinks;
  static constexpr std::size_t kCustom = qv::settings::kCreatorLinkTexts.size();
  static constexpr std::size_t kUnknown = kCustom + 1;

  static std::string expected() { return "struct CreatorLinks"; }
  static constexpr std::size_t index_of(std::string_view key) {
    for (std::size_t i = 0; i < kCustom; ++i) {
      if (qv::settings::kCreatorLinkTexts[i].key == key) return i;
    }
    return key == "custom" ? kCustom : kUnknown;
  }
  static std::string_view name_of(std::size_t i) {
    return i < kCustom ? qv::settings::kCreatorLinkTexts[i].key : std::string_view("custom");
  }

  static bool read(TextReader& in, L& out) {
    if (in.peek() != '{') return in.fail_invalid_type(expected());
    if (!in.enter()) return false;
    in.bump();
    std::array<bool, kUnknown> seen{};
    bool has;
    std::string_view key;
    if (!in.first_key(has, key)) return false;
    while (has) {
      const std::size_t i = index_of(key);
      if (i == kUnknown) {
        std::string k(key);
        Value v;
        if (!in.colon()) return false;
        if (!in.value(v)) return in.push_key(k);
        out.extra.insert_or_assign(std::move(k), std::move(v));
      } else {
        if (seen[i]) return in.fail_data("duplicate field `" + std::string(name_of(i)) + "`");
        seen[i] = true;
        if (!in.colon()) return false;
        const bool ok = i == kCustom ? Codec<std::vector<qv::settings::CustomLink>>::read(in, out.custom)
                                     : Codec<std::optional<std::string>>::read(
                                           in, out.*(qv::settings::kCreatorLinkTexts[i].member));
        if (!ok) return in.push_key(name_of(i));
      }
      if (!in.next_key(has, key)) return false;
    }
    in.leave();
    return true;
  }

  template <class Node>
  static bool read(TreeReader& in, const Node& n, L& out) {
    if (kind_of(n) != Kind::Object) return fail_invalid_type(in, n, expected());
    std::array<bool, kUnknown> seen{};
    for (const auto& [key, value] : members_of(n)) {
      const std::size_t i = index_of(key);
      if (i == kUnknown) {
        out.extra.insert_or_assign(key, to_plain_value(value));
        continue;
      }
      if (seen[i]) return in.fail("duplicate field `" + std::string(name_of(i)) + "`");
      seen[i] = true;
      const bool ok = i == kCustom ? Codec<std::vector<qv::settings::CustomLink>>::read(in, value, out.custom)
                                   : Codec<std::optional<std::string>>::read(
                                         in, value, out.*(qv::settings::kCreatorLinkTexts[i].member));
      if (!ok) return false;
    }
    return true;
  }

  static void write(Writer& w, const L& v) {
    w.begin_object();
    for (const auto& t : qv::settings::kCreatorLinkTexts) {
      w.key(t.key);
      Codec<std::optional<std::string>>::write(w, v.*(t.member));
    }
    w.key("custom");
    Codec<std::vector<qv::settings::CustomLink>>::write(w, v.custom);
    for (const auto& [k, e] : v.extra) {
      if (index_of(k) != kUnknown) continue;  // a member key always wins
      w.key(k);
      w.value(e);
    }
    w.end_object();
  }

  static Value to_value(const L& v) {
    Object o;
    for (const auto& [k, e] : v.extra) {
      if (index_of(k) == kUnknown) o.emplace(k, e);
    }
    for (const auto& t : qv::settings::kCreatorLinkTexts) {
      o.insert_or_assign(std::string(t.key), Codec<std::optional<std::string>>::to_value(v.*(t.member)));
    }
    o.insert_or_assign("custom", Codec<std::vector<qv::settings::CustomLink>>::to_value(v.custom));
    return Value(std::move(o));
  }
};

}  // namespace qv::json
