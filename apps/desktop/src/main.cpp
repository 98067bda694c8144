#include <qv/log.hpp>
#include <qv/log/init.hpp>

#include <filesystem>

#include "data_dir.hpp"

int main() {
  const auto data_dir = qv::desktop::resolve_data_dir();
  qv::log::init_logging(data_dir);

  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec) {
    qv::log::error("quorvel", "couldn't open the data folder", {{"path", data_dir.string()}, {"error", ec.message()}});
  } else {
    qv::log::info("quorvel", "data folder ready", {{"path", data_dir.string()}});
  }

  qv::log::shutdown_logging();
  return ec ? 1 : 0;
}
