#pragma once
// A file for the support archive: its entry name and its (already redacted) bytes.
#include <string>

namespace qv::diagnostics {

struct ArchiveAttachment {
  std::string name;
  std::string content;  // raw bytes
  bool operator==(const ArchiveAttachment&) const = default;
};

}  // namespace qv::diagnostics
