#include "qv/store/library/library_services.hpp"

#include <algorithm>

#include "qv/store/durable_file.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::store {
namespace fs = std::filesystem;

namespace {

bool is_device_name(std::string_view id) {
  std::string stem;
  for (char c : id.substr(0, id.find('.'))) stem.push_back(ascii_lower(c));
  if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
  if (stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt"))) return stem[3] >= '1' && stem[3] <= '9';
  return false;
}

}  // namespace

bool library_id_taken(const std::vector<studio::Entry>& entries, std::string_view candidate) {
  if (candidate == "import" || candidate == "current" || candidate == "overlay") return true;
  if (is_device_name(candidate)) return true;
  return std::any_of(entries.begin(), entries.end(), [&](const studio::Entry& e) { return e.id == candidate; });
}

void adopt_legacy_studio_file(const fs::path& data_dir, const studio::Library& library, std::string_view legacy_name,
                              ShelfKind shelf) {
  const studio::Shelf& own = shelf == ShelfKind::Collections ? library.collections : library.profiles;
  const fs::path from = data_dir / "studio" / legacy_name;
  const fs::path to = studio_library_path(data_dir, shelf, own.current);
  std::error_code ec;
  if (!fs::exists(from, ec) || fs::exists(to, ec)) return;
  fs::create_directories(to.parent_path(), ec);
  if (rename_with_retry(from, to)) return;
  ec.clear();
  if (fs::copy_file(from, to, ec) && !ec) fs::remove(from, ec);
}

std::string io_error_text(const std::error_code& error) { return error.message(); }

}  // namespace qv::store
