#pragma once
// The "manifest.json" entry of a .quordesign file: what the file holds and the media
// files beside the designs. Written pretty (two-space indent). Plain data; any thread.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::designs::design_file {

// One media file of the archive.
struct FileEntry {
  std::string sha256;
  std::uint64_t bytes = 0;
  std::string mime;

  friend bool operator==(const FileEntry&, const FileEntry&) = default;
};
QV_JSON_RECORD(FileEntry, field("sha256", &Self::sha256), field("bytes", &Self::bytes), field("mime", &Self::mime))

struct Manifest {
  std::string format;  // "quordesign"
  std::uint32_t version = 0;
  std::string app_version;
  std::int64_t created_at = 0;  // ms since the Unix epoch
  std::string name;             // of the exported design
  std::string kind;             // of the exported design
  std::uint64_t designs = 0;    // how many designs the file holds
  std::map<std::string, FileEntry> files;  // by path in the archive, in byte order

  // The entry's bytes: one JSON document, whitespace around it allowed.
  [[nodiscard]] static Result<Manifest, json::Error> read(std::string_view bytes);
  // Pretty text, members in declared order, no line break at the end.
  [[nodiscard]] std::string write_pretty() const;

  friend bool operator==(const Manifest&, const Manifest&) = default;
};
QV_JSON_RECORD(Manifest,
               field("format", &Self::format),
               field("version", &Self::version),
               field("app_version", &Self::app_version),
               field("created_at", &Self::created_at),
               field("name", &Self::name),
               field("kind", &Self::kind),
               field("designs", &Self::designs),
               field("files", &Self::files, defaulted))

}  // namespace qv::designs::design_file
