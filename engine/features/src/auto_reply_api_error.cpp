#include "qv/engine/features/auto_reply_api_error.hpp"

#include <string>

namespace qv::engine {

namespace {
constexpr std::string_view kBadPatternHint =
    "Check brackets and put a \\ before special characters like ? . ( or [. Or use Contains instead.";
constexpr std::string_view kLookForWordHint = "Look for a word or phrase instead, like discord.";
constexpr std::string_view kReplyTooLongHint = "Shorten the reply; chat cuts longer messages.";

EngineError api(std::uint16_t status, std::string_view code, std::string message, std::string_view hint) {
  return ApiError::new_(status, code, std::move(message), std::string(hint));
}
}  // namespace

EngineError auto_reply_api_error(const chat::AutoReplyError& error) {
  using K = chat::AutoReplyError::Kind;
  using P = ReplyRegexError::Kind;
  if (error.kind == K::Pattern) {
    switch (error.pattern.kind) {
      case P::PatternProblem:
        return api(422, "bad_pattern", error.message(), kBadPatternHint);
      case P::PatternTooComplex:
        return api(422, "pattern_too_complex", error.message(), kLookForWordHint);
      case P::PatternMatchesAll:
        return api(422, "pattern_too_broad", error.message(), kLookForWordHint);
    }
  }
  if (error.kind == K::ReplyTooLong) return api(413, "reply_too_long", error.message(), kReplyTooLongHint);
  return EngineError::Invalid{error.message()};
}

}  // namespace qv::engine
