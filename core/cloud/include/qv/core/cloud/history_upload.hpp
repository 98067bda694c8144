#pragma once
// An item of stream history waiting for the relay: a stream summary posted as it
// stands, or one platform's timed viewer readings. Internally tagged by `type`.
// Plain values; any thread.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "qv/core/settings/pair.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::cloud::history {

struct StreamUpload {
  json::Value body;  // kept whole, null included

  friend bool operator==(const StreamUpload&, const StreamUpload&) = default;
};
QV_JSON_RECORD_NAMED(StreamUpload, "Upload::Stream", field("body", &Self::body))

// (Unix ms, viewers).
using Sample = settings::Pair<std::int64_t, std::uint64_t>;

struct SamplesUpload {
  std::string platform;  // the name that keys the platform's tally
  std::string key;
  std::vector<Sample> samples;

  friend bool operator==(const SamplesUpload&, const SamplesUpload&) = default;
};
QV_JSON_RECORD_NAMED(SamplesUpload, "Upload::Samples", field("platform", &Self::platform), field("key", &Self::key),
                     field("samples", &Self::samples))

using Upload = std::variant<StreamUpload, SamplesUpload>;
QV_JSON_TAGGED(Upload, "Upload", "type", "stream", "samples")

}  // namespace qv::cloud::history
