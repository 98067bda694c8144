#include "qv/core/settings/stream_info.hpp"

namespace qv::settings {

const StreamInfo* PerPlatform::find(Platform p) const {
  switch (p) {
    case Platform::Twitch: return twitch.get();
    case Platform::YouTube: return youtube.get();
    case Platform::Kick: return kick.get();
    default: return nullptr;
  }
}

StreamInfo StreamInfo::for_platform(Platform p) const {
  StreamInfo out;
  out.title = title;
  out.category = category;
  out.tags = tags;
  out.language = language;
  out.description = description;
  out.thumbnail = thumbnail;
  const StreamInfo* o = per.find(p);
  if (o == nullptr) return out;
  if (o->title) out.title = o->title;
  if (o->category) out.category = o->category;
  if (o->tags) out.tags = o->tags;
  if (o->language) out.language = o->language;
  if (o->description) out.description = o->description;
  if (o->thumbnail) out.thumbnail = o->thumbnail;
  return out;
}

std::vector<std::string> StreamInfo::field_names() const {
  std::vector<std::string> out;
  if (title) out.emplace_back("title");
  if (category) out.emplace_back("category");
  if (tags) out.emplace_back("tags");
  if (language) out.emplace_back("language");
  if (description) out.emplace_back("description");
  if (thumbnail) out.emplace_back("thumbnail");
  return out;
}

void StreamInfo::serialize(std::string& out) const { json::write_text_to(out, *this); }

json::Value StreamInfo::to_value() const { return json::to_value(*this); }

}  // namespace qv::settings
