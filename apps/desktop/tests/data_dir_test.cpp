#include "data_dir.hpp"

#include <gtest/gtest.h>

#include <map>

using qv::desktop::DataDirInputs;
using qv::desktop::resolve_data_dir;

namespace {

struct Case {
  const char* name;
  std::map<std::string, std::string> env;
  std::optional<std::string> cwd;
  std::optional<std::string> passwd_home;
  std::string expected;
};

}  // namespace

TEST(DataDir, FollowsTheEnvironmentRules) {
  const Case cases[] = {
      {"absolute home", {{"QUORVEL_HOME", "/srv/q"}}, "/work", {}, "/srv/q"},
      {"relative home joins cwd", {{"QUORVEL_HOME", "./data//x/../y"}}, "/work", {}, "/work/data/x/../y"},
      {"relative home without cwd", {{"QUORVEL_HOME", "data"}}, std::nullopt, {}, "data"},
      {"empty home stays empty", {{"QUORVEL_HOME", ""}}, "/work", {}, ""},
      {"absolute xdg", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/work", {}, "/xdg/Quorvel"},
      {"relative xdg ignored", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/a"}}, "/work", {}, "/home/a/.local/share/Quorvel"},
      {"empty xdg ignored", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/work", {}, "/home/a/.local/share/Quorvel"},
      {"user database home", {}, "/work", "/home/pw", "/home/pw/.local/share/Quorvel"},
      {"tmpdir last", {{"TMPDIR", "/var/tmp"}}, "/work", {}, "/var/tmp/Quorvel"},
      {"tmp fallback", {}, "/work", {}, "/tmp/Quorvel"},
  };
  for (const auto& c : cases) {
    DataDirInputs in;
    in.env = [&](const char* n) -> std::optional<std::string> {
      auto it = c.env.find(n);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    if (c.cwd) in.cwd = *c.cwd;
    if (c.passwd_home) in.passwd_home = *c.passwd_home;
    EXPECT_EQ(resolve_data_dir(in).string(), c.expected) << c.name;
  }
}
