#pragma once
// Where the program keeps its data. Pure: reads the environment it is given.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qv::desktop {

using EnvLookup = std::function<std::optional<std::string>(const char*)>;

struct DataDirInputs {
  EnvLookup env;
  std::optional<std::filesystem::path> cwd;        // none when the working directory can't be read
  std::optional<std::filesystem::path> passwd_home;  // the user database's home folder
};

// The data folder: QUORVEL_HOME (made absolute), else the per-user data folder joined with "Quorvel".
[[nodiscard]] std::filesystem::path resolve_data_dir(const DataDirInputs& in);

// The same, from this process's environment.
[[nodiscard]] std::filesystem::path resolve_data_dir();

}  // namespace qv::desktop
