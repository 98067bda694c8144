#include "qv/core/labels/label_values.hpp"

#include <array>
#include <map>
#include <utility>

#include "qv/core/events/money_ops.hpp"
#include "qv/text/thousands.hpp"
#include "saturating.hpp"

namespace qv::labels {
namespace {

struct Rate {
  std::string_view code;
  std::int64_t thousandths_of_cent;  // per major unit
};

constexpr std::array<Rate, 35> kRates{{
    {"USD", 100000}, {"EUR", 108000}, {"GBP", 127000}, {"CHF", 113000}, {"CAD", 72000},  {"AUD", 65000},
    {"NZD", 60000},  {"SGD", 74000},  {"USDC", 100000}, {"HKD", 12800}, {"INR", 1180},   {"JPY", 650},
    {"KRW", 72},     {"CNY", 13800},  {"TWD", 3100},   {"BRL", 17500},  {"MXN", 5000},   {"USDT", 100000},
    {"TRY", 2900},   {"PLN", 24500},  {"SEK", 9200},   {"NOK", 9100},   {"DKK", 14500},  {"ZAR", 5500},
    {"SAR", 26700},  {"OMR", 260000}, {"PHP", 1720},   {"AED", 27200},  {"VND", 4},      {"IDR", 6},
    {"CLP", 105},    {"ISK", 720},    {"BHD", 265000}, {"KWD", 325000}, {"JOD", 141000},
}};

std::int64_t rate_of(std::string_view code, std::uint32_t digits) {
  for (const Rate& r : kRates) {
    if (r.code == code) return r.thousandths_of_cent;
  }
  return digits != 0 ? 100000 : 100;
}

using u128 = unsigned __int128;
constexpr u128 kU128Max = ~static_cast<u128>(0);

u128 sat_add_u128(u128 a, u128 b) { return a > kU128Max - b ? kU128Max : a + b; }

u128 supporter_score(const SupporterTotals& s) {
  u128 score = static_cast<u128>(s.subs) * 500;  // cannot overflow: 64 + 9 bits
  score = sat_add_u128(score, s.bits);
  for (const Money& m : s.amounts) {
    const __int128 v = approx_us_cents(m.minor > 0 ? m.minor : 0, m.currency);
    if (v > 0) score = sat_add_u128(score, static_cast<u128>(v));
  }
  return score;
}

}  // namespace

__int128 approx_us_cents(std::int64_t minor, std::string_view currency) {
  const std::uint32_t digits = currency_minor_digits(currency);
  __int128 scale = 1000;
  for (std::uint32_t i = 0; i < digits; ++i) scale *= 10;
  return static_cast<__int128>(minor) * rate_of(currency, digits) / scale;
}

std::string tips_total_text(const PeriodTally& tally) {
  std::vector<Money> sums;
  for (const TipRecord& t : tally.tips) add_money(sums, t.amount);
  if (sums.empty()) return "0";
  std::string out;
  for (std::size_t i = 0; i < sums.size(); ++i) {
    if (i != 0) out += " \u00b7 ";
    out += format_money(sums[i]);
  }
  return out;
}

std::string top_tip_text(const PeriodTally& tally) {
  struct Group {
    std::string name;
    std::int64_t sum = 0;
  };
  std::map<std::pair<std::string, std::string>, Group> groups;
  for (const TipRecord& t : tally.tips) {
    auto [it, fresh] = groups.try_emplace({t.supporter_key, t.amount.currency}, Group{t.name, 0});
    it->second.sum = detail::sat_add(it->second.sum, t.amount.minor);
  }
  const std::pair<const std::pair<std::string, std::string>, Group>* best = nullptr;
  __int128 best_value = 0;
  for (const auto& entry : groups) {
    const __int128 value = approx_us_cents(entry.second.sum, entry.first.second);
    if (best == nullptr || value > best_value || (value == best_value && entry.second.name <= best->second.name)) {
      best = &entry;
      best_value = value;
    }
  }
  if (best == nullptr) return {};
  return best->second.name + " " + format_money(money_new(best->second.sum, best->first.second));
}

std::string top_supporter_text(const PeriodTally& tally) {
  const SupporterTotals* best = nullptr;
  u128 best_score = 0;
  for (const auto& [key, s] : tally.supporters) {
    const u128 score = supporter_score(s);
    if (score == 0) continue;
    bool better = best == nullptr || score > best_score;
    if (!better && score == best_score) {
      if (s.subs != best->subs) {
        better = s.subs > best->subs;
      } else if (s.bits != best->bits) {
        better = s.bits > best->bits;
      } else {
        better = s.name <= best->name;  // a complete tie goes to the later entry
      }
    }
    if (better) {
      best = &s;
      best_score = score;
    }
  }
  if (best == nullptr) return {};
  std::vector<std::string> parts;
  for (const Money& m : best->amounts) {
    if (m.minor > 0) parts.push_back(format_money(m));
  }
  if (best->subs > 0) parts.push_back(std::to_string(best->subs) + (best->subs == 1 ? " sub" : " subs"));
  if (best->bits > 0) parts.push_back(format_thousands_u64(best->bits) + " bits");
  if (parts.empty()) return best->name;
  std::string out = best->name + " (";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) out += ", ";
    out += parts[i];
  }
  out += ")";
  return out;
}

std::optional<std::string> tally_label_value(LabelSource source, const PeriodTally& tally) {
  using enum LabelSource;
  switch (source) {
    case SessionFollows: case MonthlyFollows: case AlltimeFollows: return std::to_string(tally.follows);
    case SessionSubs: case MonthlySubs: case AlltimeSubs: return std::to_string(tally.subs);
    case SessionRaids: case MonthlyRaids: case AlltimeRaids: return std::to_string(tally.raids);
    case SessionBits: case MonthlyBits: case AlltimeBits: return format_thousands_u64(tally.bits);
    case SessionTips: case MonthlyTips: case AlltimeTips: return tips_total_text(tally);
    case TopTipSession: case TopTipMonthly: case TopTipAlltime: return top_tip_text(tally);
    case TopSupporterSession: case TopSupporterMonthly: case TopSupporterAlltime: return top_supporter_text(tally);
    default: return std::nullopt;
  }
}

}  // namespace qv::labels
