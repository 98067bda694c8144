#pragma once
// The upload speed measured against the destinations. Written into answers only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::golive {

struct UploadCheckRow {
  std::optional<std::uint32_t> delay_ms;  // to the destination's server
  std::string id;
  std::string name;
  std::uint32_t need_kbps = 0;
  std::optional<std::string> problem;  // what went wrong with this destination
  std::optional<std::string> server;   // the server measured
  bool operator==(const UploadCheckRow&) const = default;
};
QV_JSON_RECORD(UploadCheckRow,
               field("delay_ms", &Self::delay_ms),
               field("id", &Self::id),
               field("name", &Self::name),
               field("need_kbps", &Self::need_kbps),
               field("problem", &Self::problem, defaulted, omit_if_none),
               field("server", &Self::server))

struct UploadVerdict {
  std::uint64_t fit_count = 0;  // destinations that fit at their quality
  bool fits = false;            // all of them fit
  std::string message;
  std::uint32_t need_kbps = 0;  // all destinations together
  std::uint32_t upload_kbps = 0;
  bool operator==(const UploadVerdict&) const = default;
};
QV_JSON_RECORD(UploadVerdict,
               field("fit_count", &Self::fit_count),
               field("fits", &Self::fits),
               field("message", &Self::message),
               field("need_kbps", &Self::need_kbps),
               field("upload_kbps", &Self::upload_kbps))

struct AutoConfigUploadCheck {
  std::int64_t at = 0;      // ms since the Unix epoch
  std::string measured_by;  // as the upload probe names it
  std::vector<UploadCheckRow> rows;
  UploadVerdict verdict;
  bool operator==(const AutoConfigUploadCheck&) const = default;
};
QV_JSON_RECORD(AutoConfigUploadCheck,
               field("at", &Self::at),
               field("measured_by", &Self::measured_by),
               field("rows", &Self::rows),
               field("verdict", &Self::verdict))

[[nodiscard]] json::Value serialize_upload_check(const AutoConfigUploadCheck& c);
// Inserts the check under `name` (`upload` or `upload_check`); null when none was made.
void json_map_put_upload_check(json::Object& o, std::string_view name, const std::optional<AutoConfigUploadCheck>& c);

}  // namespace qv::golive
