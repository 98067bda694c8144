#include "data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qv::desktop {
namespace fs = std::filesystem;

namespace {

// Joins a relative path onto base, dropping "." parts and doubled separators but keeping "..".
fs::path absolute_from(const fs::path& base, const std::string& value) {
  fs::path out = base;
  std::string part;
  auto flush = [&] {
    if (!part.empty() && part != ".") out /= part;
    part.clear();
  };
  for (char c : value) {
    if (c == '/') {
      flush();
    } else {
      part.push_back(c);
    }
  }
  flush();
  return out;
}

std::optional<std::string> non_empty(const EnvLookup& env, const char* name) {
  auto v = env(name);
  if (!v || v->empty()) return std::nullopt;
  return v;
}

}  // namespace

fs::path resolve_data_dir(const DataDirInputs& in) {
  if (auto home = in.env("QUORVEL_HOME")) {
    if (home->empty()) return fs::path();
    if (home->front() == '/') return fs::path(*home);
    if (!in.cwd) return fs::path(*home);
    return absolute_from(*in.cwd, *home);
  }
  fs::path base;
  auto xdg = non_empty(in.env, "XDG_DATA_HOME");
  if (xdg && xdg->front() == '/') {
    base = *xdg;
  } else if (auto home = non_empty(in.env, "HOME")) {
    base = fs::path(*home) / ".local" / "share";
  } else if (in.passwd_home) {
    base = *in.passwd_home / ".local" / "share";
  } else if (auto tmp = non_empty(in.env, "TMPDIR")) {
    base = *tmp;
  } else {
    base = "/tmp";
  }
  return base / "Quorvel";
}

fs::path resolve_data_dir() {
  DataDirInputs in;
  in.env = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
  };
  std::error_code ec;
  auto cwd = fs::current_path(ec);
  if (!ec) in.cwd = cwd;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] != '\0') {
    in.passwd_home = fs::path(found->pw_dir);
  }
  return resolve_data_dir(in);
}

}  // namespace qv::desktop
