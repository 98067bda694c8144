#include "qv/core/show/markers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "qv/core/alerts/alert_tokens.hpp"
#include "qv/core/events/money_ops.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::show {
namespace {

constexpr std::int64_t kChapterGapMs = 10'000;
constexpr std::size_t kMaxChapters = 50;
constexpr std::size_t kMinChapters = 3;

// Each character for which `blank` holds becomes one space.
template <class Pred>
std::string blank_out(std::string_view text, Pred blank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    if (blank(c.value)) {
      out.push_back(' ');
    } else {
      out.append(text.substr(i, c.size));
    }
    i += c.size;
  }
  return out;
}

std::string without_controls(std::string_view text) {
  return blank_out(text, [](char32_t c) { return is_control(c); });
}

std::optional<std::string> note_of(std::string_view message) {
  std::string cleaned = clean_marker_text(message);
  if (cleaned.empty()) return std::nullopt;
  return cleaned;
}

std::string plural(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

bool big_money(const MomentsConfig& config, const Money& m, std::string_view own_currency) {
  const double v = static_cast<double>(m.minor) / std::pow(10.0, currency_minor_digits(m.currency));
  const double big = static_cast<double>(config.big_tip);
  if (m.currency == own_currency) return v >= big;
  return v >= 1 && v >= big / 100;
}

std::string two(std::int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}

std::string timecode(std::int64_t offset_ms) {
  const std::int64_t s = std::max<std::int64_t>(offset_ms, 0) / 1000;
  return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

std::string chapter_label(std::string_view raw) {
  const std::string spaced = blank_out(raw, [](char32_t c) { return is_control(c) || c == '<' || c == '>'; });
  std::string joined;
  for (std::string_view word : split_unicode_ws(spaced)) {
    if (!joined.empty()) joined.push_back(' ');
    joined.append(word);
  }
  return std::string(truncate_chars(joined, 100));
}

}  // namespace

std::string clean_marker_text(std::string_view text) {
  const std::string spaced = without_controls(text);
  const std::string_view trimmed = trim_unicode_ws(spaced);
  if (char_count(trimmed) <= 200) return std::string(trimmed);
  return std::string(truncate_chars(trimmed, 199)) + "\u2026";
}

std::optional<Moment> moment_for_event(const MomentsConfig& config, const Event& e, std::string_view own_currency,
                                       bool first_message) {
  if (e.origin != EventOrigin::Live) return std::nullopt;
  auto make = [&](std::string label, MarkerKind kind, std::optional<std::string> note = std::nullopt) {
    return std::optional<Moment>(Moment{std::move(label), std::move(note), true, e.platform, kind});
  };
  return std::visit(
      [&](const auto& k) -> std::optional<Moment> {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::ChatMessage>) {
          if (!first_message || !config.first_chatters || e.channel) return std::nullopt;
          if ((k.actor.roles & (roles::BROADCASTER | roles::BOT)) != 0) return std::nullopt;
          auto m = make(k.actor.display_name + " is chatting for the first time", MarkerKind::FirstChatter,
                        note_of(k.content.text));
          m->big = false;
          return m;
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          if (k.viewers < std::max<std::uint32_t>(config.raid_viewers, 1)) return std::nullopt;
          return make(k.from.display_name + " raided with " + plural(k.viewers, "viewer", "viewers"), MarkerKind::Raid);
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          if (k.count < config.big_sub_gift) return std::nullopt;
          return make(k.gifter.display_name + " gifted " + plural(k.count, "sub", "subs"), MarkerKind::Gift);
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          if (k.value.amount < config.big_gift_value) return std::nullopt;
          const char* verb = k.value.unit.kind == PlatformUnit::Kind::Bits ? " cheered " : " sent ";
          return make(k.actor.display_name + verb + alerts::format_cheer_amount(k.value), MarkerKind::Bits,
                      k.message ? note_of(k.message->text) : std::nullopt);
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          if (!big_money(config, k.money, own_currency)) return std::nullopt;
          return make(k.actor.display_name + " sent a Super Chat of " + format_money(k.money), MarkerKind::Superchat,
                      k.content ? note_of(k.content->text) : std::nullopt);
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (k.status != PaymentStatus::Captured || !big_money(config, k.money, own_currency)) return std::nullopt;
          return make(k.actor.display_name + " tipped " + format_money(k.money), MarkerKind::Tip,
                      k.message ? note_of(*k.message) : std::nullopt);
        } else {
          return std::nullopt;
        }
      },
      e.kind);
}

std::string chapter_line(std::int64_t at_ms, std::string_view label) {
  const std::int64_t s = std::max<std::int64_t>(at_ms, 0) / 1000;
  std::string stamp = s < 3600 ? std::to_string(s / 60) + ":" + two(s % 60)
                               : std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return stamp + " " + std::string(label) + "\n";
}

Result<std::string, std::string> build_chapters(std::span<const StreamMarker> markers) {
  std::vector<const StreamMarker*> timed;
  for (const StreamMarker& m : markers) {
    if (m.offset_ms) timed.push_back(&m);
  }
  std::stable_sort(timed.begin(), timed.end(),
                   [](const StreamMarker* a, const StreamMarker* b) { return *a->offset_ms < *b->offset_ms; });

  std::vector<std::pair<std::int64_t, std::string>> chapters;
  for (const StreamMarker* m : timed) {
    if (m->kind == MarkerKind::FirstChatter || m->kind == MarkerKind::ChatSpike) continue;
    const std::int64_t t = std::max<std::int64_t>(*m->offset_ms, 0);
    std::string label = chapter_label(m->label);
    if (label.empty()) continue;
    if (!chapters.empty() && t - chapters.back().first < kChapterGapMs) {
      chapters.back().second = std::move(label);
    } else {
      chapters.emplace_back(t, std::move(label));
    }
  }
  if (!chapters.empty() && chapters.front().first < kChapterGapMs) {
    chapters.front().first = 0;
  } else {
    chapters.insert(chapters.begin(), {0, "Start"});
  }
  if (chapters.size() > kMaxChapters) chapters.resize(kMaxChapters);
  if (chapters.size() < kMinChapters) {
    return fail("YouTube needs at least " + std::to_string(kMinChapters) +
                " chapters, 10 seconds apart; this stream has " + std::to_string(chapters.size()) +
                ". Scene changes and big moments make them.");
  }
  std::string out;
  for (const auto& [t, label] : chapters) out += chapter_line(t, label);
  return out;
}

std::string markers_csv(std::span<const StreamMarker> markers) {
  std::string out = "timecode,offset_seconds,kind,label,platform,clip,unix_ms\n";
  for (const StreamMarker& m : markers) {
    std::string label = without_controls(m.label);
    if (!label.empty() && (label[0] == '=' || label[0] == '+' || label[0] == '-' || label[0] == '@')) {
      label.insert(label.begin(), '\'');
    }
    std::string quoted = "\"";
    for (char c : label) {
      if (c == '"') quoted.push_back('"');
      quoted.push_back(c);
    }
    quoted.push_back('"');
    out += m.offset_ms ? timecode(*m.offset_ms) : std::string{};
    out += ',';
    out += m.offset_ms ? std::to_string(*m.offset_ms / 1000) : std::string{};
    out += ',';
    out += json::enum_of<MarkerKind>.name_of(m.kind);
    out += ',';
    out += quoted;
    out += ',';
    if (m.platform) out += platform_display_name(*m.platform);
    out += ',';
    out += m.clip ? "yes" : "no";
    out += ',';
    out += std::to_string(m.at);
    out += '\n';
  }
  return out;
}

std::string markers_text(std::span<const StreamMarker> markers) {
  std::string out;
  for (const StreamMarker& m : markers) {
    out += m.offset_ms ? timecode(*m.offset_ms) : std::string("--:--:--");
    out += "  ";
    out += trim_unicode_ws(without_controls(m.label));
    if (m.clip) out += " [clip saved]";
    out += '\n';
  }
  return out;
}

}  // namespace qv::show
