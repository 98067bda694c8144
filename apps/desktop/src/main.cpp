#include <cstdio>
#include <filesystem>

#include "data_dir.hpp"

int main() {
  auto data_dir = qv::desktop::resolve_data_dir();
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  std::printf("Quorvel starting (data folder %s)\n", data_dir.c_str());
  return 0;
}
