#pragma once
// The text of a chat message, once as plain text and once split into fragments
// (text, emotes, mentions, links) in reading order. Plain values; any thread.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "qv/json/read.hpp"

namespace qv {

enum class EmoteProvider : std::uint8_t { Native, SevenTv, Bttv, Ffz };
QV_JSON_ENUM(EmoteProvider, "native", "seven_tv", "bttv", "ffz")

struct TextFragment {
  std::string text;
  friend bool operator==(const TextFragment&, const TextFragment&) = default;
};
QV_JSON_RECORD_NAMED(TextFragment, "Fragment::Text", field("text", &Self::text))

struct EmoteFragment {
  EmoteProvider provider = EmoteProvider::Native;
  std::string id;
  std::string name;
  std::string url;
  // Drawn over the emote before it rather than beside it.
  bool zero_width = false;
  friend bool operator==(const EmoteFragment&, const EmoteFragment&) = default;
};
QV_JSON_RECORD_NAMED(EmoteFragment, "Fragment::Emote", field("provider", &Self::provider), field("id", &Self::id),
                     field("name", &Self::name), field("url", &Self::url), field("zero_width", &Self::zero_width))

struct MentionFragment {
  std::string login;  // without the at sign
  friend bool operator==(const MentionFragment&, const MentionFragment&) = default;
};
QV_JSON_RECORD_NAMED(MentionFragment, "Fragment::Mention", field("login", &Self::login))

struct LinkFragment {
  std::string url;
  friend bool operator==(const LinkFragment&, const LinkFragment&) = default;
};
QV_JSON_RECORD_NAMED(LinkFragment, "Fragment::Link", field("url", &Self::url))

using Fragment = std::variant<TextFragment, EmoteFragment, MentionFragment, LinkFragment>;
QV_JSON_TAGGED(Fragment, "Fragment", "type", "text", "emote", "mention", "link")

// Fragments need not add up to the text; both are kept as given.
struct Content {
  std::string text;
  std::vector<Fragment> fragments;
  friend bool operator==(const Content&, const Content&) = default;
};
QV_JSON_RECORD(Content, field("text", &Self::text), field("fragments", &Self::fragments))

// A highlighted chat message carries the same pair.
using HighlightContent = Content;

}  // namespace qv
