#include "qv/core/engage/giveaway_check.hpp"

#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engage {

namespace {

bool is_keyword(std::string_view keyword) {
  if (keyword.size() < 2 || keyword.size() > 33 || keyword.front() != '!') return false;
  for (std::size_t i = 1; i < keyword.size();) {
    const DecodedChar c = decode_char(keyword, i);
    if (!c.valid) return false;
    if (!is_alphanumeric(c.value) && c.value != U'-' && c.value != U'_') return false;
    i += c.size;
  }
  return true;
}

// Runs of white space become one space; the ends go.
std::string join_words(std::string_view text) {
  std::string out;
  for (std::string_view word : split_unicode_ws(text)) {
    if (!out.empty()) out.push_back(' ');
    out.append(word);
  }
  return out;
}

}  // namespace

Result<GiveawayStart, std::string> check_giveaway_start(const GiveawayStart& start) {
  std::string prize = join_words(start.prize);
  const std::size_t prize_chars = char_count(prize);
  if (prize_chars < 1 || prize_chars > 100)
    return fail(std::string("prize: say what they can win, in 1 to 100 characters."));
  std::string keyword = to_lower(trim_unicode_ws(start.keyword));
  if (!is_keyword(keyword)) return fail(std::string("keyword: one word starting with !, like !join."));
  if (start.cost > kMaxGiveawayCost)
    return fail(std::string("cost: must be a whole number from 0 to 1,000,000,000 points."));
  return GiveawayStart{std::move(prize), std::move(keyword), start.cost, start.subscriber_bonus};
}

Result<GiveawayDraft, std::string> check_giveaway(std::string_view prize, std::string_view keyword, std::uint64_t cost,
                                                  bool subscriber_bonus) {
  GiveawayStart checked =
      QV_TRY(check_giveaway_start(GiveawayStart{std::string(prize), std::string(keyword), cost, subscriber_bonus}));
  return GiveawayDraft{std::move(checked.prize), std::move(checked.keyword), static_cast<std::int64_t>(checked.cost),
                       checked.subscriber_bonus};
}

}  // namespace qv::engage
