#pragma once
#include <string_view>

namespace qv::server {

inline constexpr std::string_view kWsLogTarget = "quorvel_server::ws";

}  // namespace qv::server
