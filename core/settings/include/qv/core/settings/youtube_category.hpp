#pragma once
// YouTube takes one of its numbered video categories instead of a free-form one;
// this maps the streamer's category (a game or a topic) onto one. Pure; any thread.
#include <string>
#include <string_view>

namespace qv::settings {

// "22" People & Blogs, "10" Music, "26" Howto & Style, "28" Science & Technology,
// or "20" Gaming when the name matches none of them (an empty name included).
[[nodiscard]] std::string youtube_category_id(std::string_view category_name);

}  // namespace qv::settings
