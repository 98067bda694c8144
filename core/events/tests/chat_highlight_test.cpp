#include "qv/core/events/chat_highlight.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ChatHighlight, FromChatMessageOnly) {
  kinds::ChatMessage m;
  m.actor.display_name = "Ann";
  m.content.text = "waves hi";
  m.content.fragments = {Fragment{TextFragment{"waves "}}, Fragment{MentionFragment{"bob"}}};
  m.is_action = true;
  Event e;
  e.id = "ev-1";
  e.source_id = "msg-9";
  e.platform = Platform::Kick;
  e.kind = m;

  const auto h = ChatHighlight::from_event("hl-3", e, 1'000, 31'000);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(*h, (ChatHighlight{"hl-3", "ev-1", "msg-9", Platform::Kick, m.actor, m.content, true, 1'000, 31'000}));

  e.kind = kinds::Follow{m.actor};
  const auto refused = ChatHighlight::from_event("hl-4", e, 1'000, std::nullopt);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "Only chat messages can be highlighted on stream.");
}

}  // namespace
}  // namespace qv
