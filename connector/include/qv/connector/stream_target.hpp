#pragma once
// Where a stream of this channel is pushed: the server address and the stream key, with
// an optional backup server and an optional label shown to the user. A plain value; any
// thread.
#include <optional>
#include <string>

namespace qv {

struct StreamTarget {
  std::string url;
  std::string key;
  std::optional<std::string> backup_url;
  std::optional<std::string> label;

  friend bool operator==(const StreamTarget&, const StreamTarget&) = default;
};

using IngestTarget = StreamTarget;

}  // namespace qv
