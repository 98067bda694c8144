#include "qv/core/chat/welcome.hpp"

#include "qv/core/templates/template.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::chat {

Result<void, std::string> check_welcome_config(const bot::WelcomeConfig& config) {
  const std::string_view trimmed = trim_unicode_ws(config.template_);
  if (trimmed.empty() || char_count(trimmed) > 300)
    return fail(std::string("template: write a welcome of 1 to 300 characters."));
  if (auto parsed = templates::parse_template(trimmed); !parsed)
    return fail("template: " + parsed.error().message() + ".");
  if (config.returning_days < 7 || config.returning_days > 365)
    return fail(std::string("returning_days: must be between 7 and 365 days."));
  return {};
}

std::string welcome_message(const bot::WelcomeConfig& config, std::string_view viewer, std::string_view platform) {
  const auto tmpl = templates::parse_template(config.template_);
  if (!tmpl) return {};
  return templates::render_template(
      *tmpl, {{"user", std::string(viewer)}, {"name", std::string(viewer)}, {"platform", std::string(platform)}});
}

}  // namespace qv::chat
