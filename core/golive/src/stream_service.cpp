#include "qv/core/golive/stream_service.hpp"

#include "qv/text/utf8.hpp"

namespace qv::golive {
namespace {

const std::string* text_member(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  return m ? m->as_string() : nullptr;
}

// Written in this member order, unlike a value tree.
struct ServerKey {
  std::string server;
  std::string key;
};
QV_JSON_RECORD(ServerKey, field("server", &Self::server), field("key", &Self::key))

}  // namespace

StreamService custom_rtmp_service(std::string_view server, std::string_view key) {
  json::Value settings;
  settings.set("server", server);
  settings.set("key", key);
  settings.set("use_auth", false);
  settings.set("bwtest", false);
  return StreamService{.kind = "rtmp_custom", .settings = std::move(settings)};
}

bool aitum_server_field(const StreamService& service, std::string_view address) {
  if (service.kind != "rtmp_custom") return false;
  const std::string* server = text_member(service.settings, "server");
  return server && *server == address;
}

std::string obs_service_label(const StreamService& service) {
  if (service.kind == "rtmp_common") {
    if (const std::string* name = text_member(service.settings, "service")) {
      return std::string(truncate_chars(*name, 40));
    }
  }
  return "a custom server";
}

std::string server_key_json(std::string_view server, std::string_view key) {
  return json::write_text(ServerKey{std::string(server), std::string(key)});
}

}  // namespace qv::golive
