#include "qv/core/engage/filter_check.hpp"

#include "qv/text/utf8.hpp"

namespace qv::engage {

std::optional<std::string> check_filter_config(const bot::FilterConfig& config) {
  if (config.timeout_seconds < 1 || config.timeout_seconds > 1'209'600)
    return "timeout_seconds: must be between 1 second and 14 days.";
  if (config.words.list.size() > 2000) return "words.list: up to 2,000 words or phrases.";
  for (const std::string& word : config.words.list)
    if (char_count(word) > 100) return "words.list: each word or phrase can be up to 100 characters.";
  const auto& domains = config.links.allow_domains;
  bool domains_ok = domains.size() <= 200;
  for (const std::string& domain : domains) domains_ok = domains_ok && char_count(domain) <= 253;
  if (!domains_ok) return "links.allow_domains: up to 200 domains of up to 253 characters.";
  if (config.caps.max_percent < 1 || config.caps.max_percent > 100)
    return "caps.max_percent: must be between 1 and 100.";
  if (config.caps.min_length > 500) return "caps.min_length: must be 500 or less.";
  if (config.symbols.max_percent < 1 || config.symbols.max_percent > 100)
    return "symbols.max_percent: must be between 1 and 100.";
  if (config.emotes.max < 1 || config.emotes.max > 500) return "emotes.max: must be between 1 and 500.";
  return std::nullopt;
}

}  // namespace qv::engage
