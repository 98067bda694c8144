#pragma once
// A fresh folder under the temporary folder, removed with everything in it when the
// object goes. Tests use one per test so nothing leaks between them.
#include <filesystem>
#include <string_view>

namespace qv::testkit {

class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "quorvel-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes a file below the folder (parents created) and answers its path.
  std::filesystem::path write(std::string_view relative, std::string_view content) const;
  // The whole content of a file below the folder; empty when it can't be read.
  [[nodiscard]] std::string read(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace qv::testkit
