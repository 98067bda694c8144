#pragma once
// What a video upload takes: the file as a source read by offset, the video's details
// and a progress sink. A source may be read from any thread, one read at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qv/result.hpp"

namespace qv {

class VideoSource {
 public:
  virtual ~VideoSource() = default;

  [[nodiscard]] virtual std::uint64_t len() const = 0;
  [[nodiscard]] virtual bool is_empty() const = 0;
  // Up to `length` bytes from `offset`; fewer only at the end of the file. The error is
  // the I/O failure's text.
  [[nodiscard]] virtual Result<std::vector<std::uint8_t>, std::string> read_at(std::uint64_t offset,
                                                                              std::uint64_t length) = 0;
};

struct UploadMeta {
  std::string title;
  std::string description;
  std::vector<std::string> tags;
  std::string privacy;
  std::string category_id;
  bool made_for_kids = false;

  friend bool operator==(const UploadMeta&, const UploadMeta&) = default;
};

// Called with the bytes sent so far and the total, any number of times.
using UploadProgress = std::function<void(std::uint64_t sent, std::uint64_t total)>;

}  // namespace qv
