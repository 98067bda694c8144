#include "qv/http/multipart_reader.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "ows.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::http {

namespace asio = boost::asio;

namespace {

using detail::trim_ows;

constexpr std::string_view kCrlf = "\r\n";
// Whitespace allowed after a boundary before its line break; more than this is garbage.
constexpr std::size_t kMaxBoundaryPadding = 1024;

bool is_bchar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("'()+_,-./:=? ").find(c) != std::string_view::npos;
}

bool valid_boundary(std::string_view b) {
  if (b.empty() || b.size() > 70 || b.back() == ' ') return false;
  return std::all_of(b.begin(), b.end(), is_bchar);
}

struct Param {
  std::string name;  // lower case
  std::string value;
};

// The `; name=value` parameters of a header value, after its first item. Values are
// tokens or quoted strings; answers none when the text doesn't parse.
std::optional<std::vector<Param>> parse_params(std::string_view rest) {
  std::vector<Param> out;
  while (!rest.empty()) {
    rest = trim_ows(rest);
    if (rest.empty()) break;
    if (rest.front() != ';') return std::nullopt;
    rest = trim_ows(rest.substr(1));
    if (rest.empty()) break;
    const auto eq = rest.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    Param p;
    p.name = qv::ascii_lower(trim_ows(rest.substr(0, eq)));
    if (p.name.empty()) return std::nullopt;
    rest = trim_ows(rest.substr(eq + 1));
    if (!rest.empty() && rest.front() == '"') {
      std::size_t i = 1;
      bool closed = false;
      for (; i < rest.size(); ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) {
          p.value += rest[++i];
          continue;
        }
        if (rest[i] == '"') {
          closed = true;
          break;
        }
        p.value += rest[i];
      }
      if (!closed) return std::nullopt;
      rest = rest.substr(i + 1);
    } else {
      const auto end = rest.find(';');
      p.value = std::string(trim_ows(rest.substr(0, end)));
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    out.push_back(std::move(p));
  }
  return out;
}

const Param* find_param(const std::vector<Param>& params, std::string_view name) {
  for (const auto& p : params) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// A header block without its final empty line; folded lines join the line before.
std::optional<Headers> parse_header_block(std::string_view block) {
  std::vector<std::pair<std::string, std::string>> fields;
  while (!block.empty()) {
    const auto end = block.find(kCrlf);
    const std::string_view line = block.substr(0, end);
    block = end == std::string_view::npos ? std::string_view{} : block.substr(end + 2);
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      if (fields.empty()) return std::nullopt;
      fields.back().second += ' ';
      fields.back().second += trim_ows(line);
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view name = line.substr(0, colon);
    if (name.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
    fields.emplace_back(std::string(name), std::string(trim_ows(line.substr(colon + 1))));
  }
  Headers headers;
  for (auto& [n, v] : fields) headers.add(std::move(n), std::move(v));
  return headers;
}

}  // namespace

std::optional<std::string> multipart_boundary(const Headers& headers) {
  const auto value = headers.get("content-type");
  if (!value) return std::nullopt;
  const auto semi = value->find(';');
  if (!iequals_ascii(trim_ows(value->substr(0, semi)), "multipart/form-data")) return std::nullopt;
  if (semi == std::string_view::npos) return std::nullopt;
  const auto params = parse_params(value->substr(semi));
  if (!params) return std::nullopt;
  const Param* boundary = find_param(*params, "boundary");
  if (!boundary || !valid_boundary(boundary->value)) return std::nullopt;
  return boundary->value;
}

Result<MultipartReader, MultipartFailure> MultipartReader::open(Request& request) {
  const auto type = request.headers.get("content-type");
  if (!type || !iequals_ascii(trim_ows(type->substr(0, type->find(';'))), "multipart/form-data")) {
    return fail(MultipartFailure{400, kNotMultipart});
  }
  auto boundary = multipart_boundary(request.headers);
  if (!boundary) return fail(MultipartFailure{400, kNoBoundary});
  const std::uint64_t limit = request.body_limit.value_or(kDefaultMultipartLimit);
  if (request.body && request.body->size_hint() > limit) {
    // Declared too large: fail before a byte of it arrives.
    request.body.reset();
    return fail(MultipartFailure{413, kMultipartTooLarge});
  }
  return MultipartReader(std::move(request.body), std::move(*boundary), limit);
}

MultipartReader::MultipartReader(std::shared_ptr<BodySource> body, std::string boundary, std::uint64_t limit)
    : body_(std::move(body)), delimiter_("\r\n--" + boundary), limit_(limit), buffer_(kCrlf) {
  // The leading CRLF lets the first boundary, which may open the body, match like the rest.
}

MultipartFailure MultipartReader::fail_with(std::uint16_t status, const char* text) {
  failed_ = MultipartFailure{status, text};
  body_.reset();
  buffer_.clear();
  return *failed_;
}

asio::awaitable<Result<void, MultipartFailure>> MultipartReader::fill() {
  for (;;) {
    if (body_ended_ || !body_) co_return fail(fail_with(400, kBodyEndedEarly));
    const std::size_t before = buffer_.size();
    auto more = co_await body_->read_some(buffer_);
    if (!more) {
      if (more.error() == BodyError::TooLarge) co_return fail(fail_with(413, kMultipartTooLarge));
      co_return fail(fail_with(400, kBodyBroken));
    }
    total_ += buffer_.size() - before;
    if (total_ > limit_) co_return fail(fail_with(413, kMultipartTooLarge));
    if (!*more) body_ended_ = true;
    if (buffer_.size() > before) co_return Result<void, MultipartFailure>{};
  }
}

asio::awaitable<Result<void, MultipartFailure>> MultipartReader::drain_epilogue() {
  // Read what follows the closing boundary, so the limit holds for the whole body and the
  // connection can take the next request.
  buffer_.clear();
  while (body_ && !body_ended_) {
    auto more = co_await body_->read_some(buffer_);
    if (!more) {
      if (more.error() == BodyError::TooLarge) co_return fail(fail_with(413, kMultipartTooLarge));
      co_return fail(fail_with(400, kBodyBroken));
    }
    total_ += buffer_.size();
    buffer_.clear();
    if (total_ > limit_) co_return fail(fail_with(413, kMultipartTooLarge));
    if (!*more) body_ended_ = true;
  }
  co_return Result<void, MultipartFailure>{};
}

asio::awaitable<Result<bool, MultipartFailure>> MultipartReader::read_chunk(std::string& out) {
  if (failed_) co_return fail(*failed_);
  if (state_ != State::Content) co_return false;
  for (;;) {
    const auto at = buffer_.find(delimiter_);
    if (at != std::string::npos) {
      out.append(buffer_, 0, at);
      buffer_.erase(0, at + delimiter_.size());
      state_ = State::Boundary;
      co_return at > 0;
    }
    // Keep a tail that may be the start of a delimiter split across reads.
    const std::size_t keep = delimiter_.size() - 1;
    if (buffer_.size() > keep) {
      const std::size_t safe = buffer_.size() - keep;
      out.append(buffer_, 0, safe);
      buffer_.erase(0, safe);
      co_return true;
    }
    auto filled = co_await fill();
    if (!filled) co_return fail(filled.error());
  }
}

asio::awaitable<Result<std::optional<MultipartPart>, MultipartFailure>> MultipartReader::next_part() {
  using Answer = Result<std::optional<MultipartPart>, MultipartFailure>;
  for (;;) {
    if (failed_) co_return fail(*failed_);
    switch (state_) {
      case State::Done:
        co_return Answer{std::nullopt};
      case State::Content: {
        std::string skipped;
        auto more = co_await read_chunk(skipped);
        if (!more) co_return fail(more.error());
        continue;
      }
      case State::Preamble: {
        const auto at = buffer_.find(delimiter_);
        if (at != std::string::npos) {
          buffer_.erase(0, at + delimiter_.size());
          state_ = State::Boundary;
          continue;
        }
        // The preamble is thrown away; only a possible delimiter start stays.
        const std::size_t keep = delimiter_.size() - 1;
        if (buffer_.size() > keep) buffer_.erase(0, buffer_.size() - keep);
        break;
      }
      case State::Boundary: {
        if (buffer_.size() >= 2 && buffer_.compare(0, 2, "--") == 0) {
          state_ = State::Done;
          auto drained = co_await drain_epilogue();
          if (!drained) co_return fail(drained.error());
          continue;
        }
        const auto eol = buffer_.find(kCrlf);
        if (eol != std::string::npos) {
          const bool padding_only =
              std::all_of(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(eol),
                          [](char c) { return c == ' ' || c == '\t'; });
          if (!padding_only) co_return fail(fail_with(400, kBadBoundaryLine));
          buffer_.erase(0, eol + 2);
          state_ = State::Headers;
          continue;
        }
        if (buffer_.size() > kMaxBoundaryPadding) co_return fail(fail_with(400, kBadBoundaryLine));
        if (buffer_.size() == 1 && buffer_[0] != '-' && buffer_[0] != '\r' && buffer_[0] != ' ' &&
            buffer_[0] != '\t') {
          co_return fail(fail_with(400, kBadBoundaryLine));
        }
        break;
      }
      case State::Headers: {
        std::string_view block;
        std::size_t consumed = 0;
        if (buffer_.compare(0, 2, kCrlf) == 0) {
          consumed = 2;
        } else if (const auto end = buffer_.find("\r\n\r\n"); end != std::string::npos) {
          block = std::string_view(buffer_).substr(0, end);
          consumed = end + 4;
        }
        if (consumed == 0) {
          if (buffer_.size() > kMaxPartHeaderBytes) co_return fail(fail_with(400, kPartHeadersTooLong));
          break;
        }
        if (block.size() > kMaxPartHeaderBytes) co_return fail(fail_with(400, kPartHeadersTooLong));
        auto headers = parse_header_block(block);
        if (!headers) co_return fail(fail_with(400, kBadPartHeader));
        MultipartPart part;
        const auto disposition = headers->get("content-disposition");
        if (!disposition) co_return fail(fail_with(400, kNoFieldName));
        const auto semi = disposition->find(';');
        const auto params = parse_params(semi == std::string_view::npos ? "" : disposition->substr(semi));
        if (!iequals_ascii(trim_ows(disposition->substr(0, semi)), "form-data") || !params) {
          co_return fail(fail_with(400, kNoFieldName));
        }
        const Param* name = find_param(*params, "name");
        if (!name) co_return fail(fail_with(400, kNoFieldName));
        part.name = name->value;
        if (const Param* filename = find_param(*params, "filename")) part.filename = filename->value;
        if (const auto type = headers->get("content-type")) part.content_type = std::string(*type);
        part.headers = std::move(*headers);
        buffer_.erase(0, consumed);
        state_ = State::Content;
        co_return Answer{std::move(part)};
      }
    }
    auto filled = co_await fill();
    if (!filled) co_return fail(filled.error());
  }
}

asio::awaitable<Result<std::uint64_t, CopyFailure>> MultipartReader::read_into(PartSink& sink) {
  std::uint64_t sent = 0;
  for (;;) {
    std::string chunk;
    auto more = co_await read_chunk(chunk);
    if (!more) co_return fail(CopyFailure{more.error()});
    if (!chunk.empty()) {
      sent += chunk.size();
      auto written = co_await sink.write(std::move(chunk));
      if (!written) co_return fail(CopyFailure{written.error()});
    }
    if (!*more) break;
  }
  auto finished = co_await sink.finish();
  if (!finished) co_return fail(CopyFailure{finished.error()});
  co_return sent;
}

}  // namespace qv::http
