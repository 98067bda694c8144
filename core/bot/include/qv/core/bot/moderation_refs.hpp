#pragma once
// Two small records that moderation requests carry: the viewer to ban (`user` of the ban
// body) and the chat message a sent message answers (`reply_to` of the send body). The
// platform is plain text here; the route interprets it. Read only. Plain data.
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::bot {

struct BanUser {
  std::string platform;
  std::string user_id;
  std::string login;
  std::optional<std::string> display_name;

  friend bool operator==(const BanUser&, const BanUser&) = default;
};
QV_JSON_RECORD(BanUser,
               field("platform", &Self::platform),
               field("user_id", &Self::user_id),
               field("login", &Self::login),
               field("display_name", &Self::display_name, defaulted))

// A null or absent `reply_to` answers nothing: read it as std::optional<ReplyTo>.
struct ReplyTo {
  std::string platform;
  std::string message_id;

  friend bool operator==(const ReplyTo&, const ReplyTo&) = default;
};
QV_JSON_RECORD(ReplyTo, field("platform", &Self::platform), field("message_id", &Self::message_id))

}  // namespace qv::bot
