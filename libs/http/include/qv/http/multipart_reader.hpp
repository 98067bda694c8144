#pragma once
// Streaming reader of a multipart/form-data request body. Parts come one after another;
// each part's content arrives in chunks that the handler sends where it likes (a
// PartSink), so an upload of any size is never held in memory whole. Every body byte
// counts against the route's limit: the reader fails with 413 as soon as the body passes
// it (a body of exactly the limit is accepted), or at once when the declared length
// already does. Other failures carry 400 and a short lower-case text.
//
// Used from the request's task, one call at a time; await each call at once and don't
// move the reader while a call runs.
//
//   auto form = MultipartReader::open(request);
//   while (auto part = co_await form->next_part()) { ... co_await form->read_into(sink); }
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "qv/http/body_source.hpp"
#include "qv/http/headers.hpp"
#include "qv/http/multipart_failure.hpp"
#include "qv/http/part_sink.hpp"
#include "qv/http/request.hpp"
#include "qv/result.hpp"

namespace qv::http {

// The limit of a request whose route recorded none.
inline constexpr std::uint64_t kDefaultMultipartLimit = 1'048'576;
// A part's header block may be at most this long.
inline constexpr std::size_t kMaxPartHeaderBytes = 16'384;

inline constexpr const char* kMultipartTooLarge = "the upload is larger than this route accepts";
inline constexpr const char* kNotMultipart = "the request isn't multipart/form-data";
inline constexpr const char* kNoBoundary = "the multipart/form-data type has no valid boundary";
inline constexpr const char* kBodyEndedEarly = "the body ended before the closing boundary";
inline constexpr const char* kBodyBroken = "the connection broke during the upload";
inline constexpr const char* kBadBoundaryLine = "a boundary line is malformed";
inline constexpr const char* kPartHeadersTooLong = "a part's headers are too long";
inline constexpr const char* kBadPartHeader = "a part has a malformed header line";
inline constexpr const char* kNoFieldName = "a part has no form-data name";

// One part's header block.
struct MultipartPart {
  std::string name;                     // the form field, from Content-Disposition
  // Present for file fields. The client's text as sent: never use it as a path.
  std::optional<std::string> filename;
  std::string content_type;             // empty when the part declares none
  Headers headers;                      // every header field of the part
};

// Why copying a part stopped: the upload failed, or the sink refused the bytes.
using CopyFailure = std::variant<MultipartFailure, SinkFailure>;

class MultipartReader {
 public:
  // Checks the Content-Type and the declared length against the route's limit, and takes
  // the request's body over.
  [[nodiscard]] static Result<MultipartReader, MultipartFailure> open(Request& request);

  // Skips what is left of the current part and answers the next part's headers, or none
  // after the closing boundary. Once a call failed, every later call fails the same way.
  [[nodiscard]] boost::asio::awaitable<Result<std::optional<MultipartPart>, MultipartFailure>> next_part();
  // Appends the next bytes of the current part's content to `out`; false at its end.
  [[nodiscard]] boost::asio::awaitable<Result<bool, MultipartFailure>> read_chunk(std::string& out);
  // Sends the rest of the current part to `sink`, then finishes the sink; answers the
  // number of bytes sent.
  [[nodiscard]] boost::asio::awaitable<Result<std::uint64_t, CopyFailure>> read_into(PartSink& sink);

  // Body bytes taken off the request so far.
  [[nodiscard]] std::uint64_t bytes_read() const { return total_; }

 private:
  enum class State { Preamble, Boundary, Headers, Content, Done };

  MultipartReader(std::shared_ptr<BodySource> body, std::string boundary, std::uint64_t limit);
  [[nodiscard]] boost::asio::awaitable<Result<void, MultipartFailure>> fill();
  [[nodiscard]] boost::asio::awaitable<Result<void, MultipartFailure>> drain_epilogue();
  [[nodiscard]] MultipartFailure fail_with(std::uint16_t status, const char* text);

  std::shared_ptr<BodySource> body_;
  std::string delimiter_;  // CRLF, "--", the boundary
  std::uint64_t limit_;
  std::uint64_t total_ = 0;
  bool body_ended_ = false;
  State state_ = State::Preamble;
  std::string buffer_;
  std::optional<MultipartFailure> failed_;
};

// The boundary of a multipart/form-data Content-Type, or none for any other type or a
// boundary that is missing or breaks the MIME rules (1 to 70 characters).
[[nodiscard]] std::optional<std::string> multipart_boundary(const Headers& headers);

}  // namespace qv::http
