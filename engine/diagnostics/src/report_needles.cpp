#include "qv/engine/diagnostics/report_needles.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "qv/json/parse.hpp"
#include "qv/json/value.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engine {

namespace {

// An OBS settings file bigger than this is not one.
constexpr std::uintmax_t kMaxObsConfigBytes = 1 << 20;

std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

void add_unique(std::vector<std::string>& out, std::string_view text) {
  if (std::find(out.begin(), out.end(), text) == out.end()) out.emplace_back(text);
}

void collect_strings(const json::Value& value, std::vector<std::string>& out) {
  if (const auto* s = value.as_string()) {
    if (char_count(*s) >= 4) add_unique(out, *s);
    return;
  }
  if (const auto* list = value.as_array()) {
    for (const auto& item : *list) collect_strings(item, out);
    return;
  }
  if (const auto* object = value.as_object()) {
    for (const auto& [name, member] : *object) collect_strings(member, out);
  }
}

void add_entry_secrets(std::string_view text, std::vector<std::string>& out) {
  const std::string_view trimmed = trim(text);
  // Only a structure or a string counts as JSON here: a secret of digits alone parses as
  // a number, and must still be blanked as it stands.
  if (auto parsed = json::parse(trimmed); parsed && (parsed->as_object() || parsed->as_array() || parsed->as_string())) {
    collect_strings(*parsed, out);
    return;
  }
  if (char_count(trimmed) >= 4) add_unique(out, trimmed);
}

std::optional<std::string> obs_websocket_password(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxObsConfigBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = json::parse(text);
  if (!parsed) return std::nullopt;
  const json::Value* password = parsed->find("server_password");
  if (!password || !password->as_string() || password->as_string()->empty()) return std::nullopt;
  return *password->as_string();
}

}  // namespace

std::optional<std::string> read_env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> redact_personal_paths(const std::filesystem::path& data_dir, const EnvReader& env) {
  std::vector<std::string> words;
  auto keep = [&words](std::string_view word) {
    if (char_count(word) >= 3) add_unique(words, word);
  };
  for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
    if (auto value = env(name)) keep(*value);
  }
  const std::string path = data_dir.string();
  const std::string lower = ascii_lower(path);
  for (std::string_view marker : {"/home/", "/users/", "\\users\\"}) {
    const auto at = lower.find(marker);
    if (at == std::string::npos) continue;
    const auto start = at + marker.size();
    const auto end = path.find_first_of("/\\", start);
    keep(std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
  return words;
}

std::vector<std::string> collect_report_secrets(SecretStore& keychain, const std::vector<std::string>& destination_ids,
                                                const std::vector<std::filesystem::path>& obs_config_paths) {
  std::vector<std::string> entries(kReportSecretEntries.begin(), kReportSecretEntries.end());
  for (const auto& id : destination_ids) entries.push_back(std::string(kDestinationEntryPrefix) + id);
  std::vector<std::string> secrets;
  for (const auto& entry : entries) {
    auto text = keychain.get(entry);
    if (!text || !*text) continue;
    add_entry_secrets(**text, secrets);
  }
  for (const auto& path : obs_config_paths) {
    if (auto password = obs_websocket_password(path)) add_unique(secrets, *password);
  }
  return secrets;
}

}  // namespace qv::engine
