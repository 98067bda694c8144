#include "qv/engine/diagnostics/system_info_snapshot.hpp"

#include <sys/utsname.h>

#include <fstream>
#include <string>

namespace qv::engine {

namespace {

// One KEY=value line of os-release; the value may be quoted.
std::optional<std::string> os_release_value(const std::string& line, std::string_view key) {
  if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=') {
    return std::nullopt;
  }
  std::string value = line.substr(key.size() + 1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace

bool is_software_adapter(std::string_view device_type, std::string_view name) {
  if (ascii_lower(device_type) == "cpu") return true;
  const std::string lower = ascii_lower(name);
  for (std::string_view marker : {"swiftshader", "llvmpipe", "softpipe", "basic render"}) {
    if (lower.find(marker) != std::string::npos) return true;
  }
  return false;
}

SystemFacts probe_os_facts() {
  SystemFacts facts;
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream in(file);
    if (!in) continue;
    std::string line;
    while (std::getline(in, line)) {
      if (auto v = os_release_value(line, "NAME")) facts.os.name = *v;
      if (auto v = os_release_value(line, "VERSION_ID")) facts.os.version = *v;
      if (auto v = os_release_value(line, "PRETTY_NAME")) facts.os.long_version = *v;
    }
    break;
  }
  if (facts.os.name.empty()) facts.os.name = "linux";
  utsname uts{};
  if (::uname(&uts) == 0) facts.os.kernel_version = uts.release;
  return facts;
}

SystemInfoSnapshot::SystemInfoSnapshot(SystemProbe probe, Now now) : probe_(std::move(probe)), now_(std::move(now)) {}

SystemFacts SystemInfoSnapshot::facts() {
  {
    std::lock_guard lock(mutex_);
    if (taken_ && now_() - taken_->at < kReuseFor) return taken_->facts;
  }
  SystemFacts fresh = probe_();
  const auto at = now_();
  std::lock_guard lock(mutex_);
  taken_ = Taken{fresh, at};
  return fresh;
}

}  // namespace qv::engine
