#pragma once
// How a multipart body failed: 413 when it passed the route's body limit, another status
// with the reader's text otherwise. A plain value.
#include <cstdint>
#include <string>

namespace qv::http {

struct MultipartFailure {
  std::uint16_t status = 400;
  std::string text;
};

}  // namespace qv::http
