#include "qv/engine/features/gamble_refusal.hpp"

#include "qv/core/labels/count_text.hpp"

namespace qv::engine {

std::string gamble_refusal_text(std::string_view name, GambleRefusal kind, std::int64_t amount,
                                std::string_view points_name) {
  std::string out = "@" + std::string(name);
  switch (kind) {
    case GambleRefusal::NotAnAmount:
      return out + ", bet a number, half, all or a percentage like 10%.";
    case GambleRefusal::BelowMinimum:
      return out + ", the smallest bet is " + labels::format_count(amount, points_name) + ".";
    case GambleRefusal::AboveMaximum:
      return out + ", the biggest bet is " + labels::format_count(amount, points_name) + ".";
    case GambleRefusal::MoreThanOwned:
      return out + ", you only have " + labels::format_count(amount, points_name) + ".";
  }
  return out;
}

}  // namespace qv::engine
