#pragma once
// The "manifest.json" entry of a .quorpack data pack: its format, layout version, the
// program that wrote it and what it holds. Written pretty (two-space indent). Plain
// data; any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::designs::pack {

struct Manifest {
  std::string format;  // "quorpack"
  std::uint32_t version = 0;
  std::string app_version;
  std::int64_t created_at = 0;  // ms since the Unix epoch
  // Rows per table written, plus "media_files"; members in byte order of their names.
  json::Object counts;

  [[nodiscard]] static Result<Manifest, json::Error> read(std::string_view bytes);
  [[nodiscard]] std::string write_pretty() const;

  friend bool operator==(const Manifest&, const Manifest&) = default;
};
QV_JSON_RECORD(Manifest,
               field("format", &Self::format),
               field("version", &Self::version),
               field("app_version", &Self::app_version),
               field("created_at", &Self::created_at),
               field("counts", &Self::counts))

// The pack's own manifest writer.
[[nodiscard]] inline std::string write_pack_manifest(const Manifest& m) { return m.write_pretty(); }

}  // namespace qv::designs::pack
