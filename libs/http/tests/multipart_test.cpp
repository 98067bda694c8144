// The streaming multipart reader: forms split into reads of any size, malformed bodies,
// the route's body limit, and uploads over loopback from curl and raw sockets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "qv/http/file_sink.hpp"
#include "qv/http/multipart_reader.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "test_server.hpp"

namespace qv::http {
namespace {

namespace asio = boost::asio;
using testing::exchange;
using testing::Reply;
using testing::TestServer;

// Hands its bytes over `step` at a time, like a socket that delivers small reads.
class DripBody final : public BodySource {
 public:
  DripBody(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  std::uint64_t size_hint() const override { return 0; }
  bool done() const override { return at_ >= bytes_.size(); }
  asio::awaitable<Result<bool, BodyError>> read_some(std::string& out) override {
    if (done()) co_return false;
    const std::size_t n = std::min(step_, bytes_.size() - at_);
    out.append(bytes_, at_, n);
    at_ += n;
    co_return true;
  }

 private:
  std::string bytes_;
  std::size_t step_;
  std::size_t at_ = 0;
};

// "name=content" per text part, "name@filename:size" per file part, or the failure.
asio::awaitable<std::string> summarize(Request request) {
  auto form = MultipartReader::open(request);
  if (!form) co_return std::to_string(form.error().status) + " " + form.error().text;
  std::string out;
  for (;;) {
    auto part = co_await form->next_part();
    if (!part) co_return std::to_string(part.error().status) + " " + part.error().text;
    if (!*part) co_return out;
    std::string content;
    for (;;) {
      auto more = co_await form->read_chunk(content);
      if (!more) co_return std::to_string(more.error().status) + " " + more.error().text;
      if (!*more) break;
    }
    out += (*part)->name;
    if ((*part)->filename) out += "@" + *(*part)->filename;
    if (!(*part)->content_type.empty()) out += "(" + (*part)->content_type + ")";
    out += "=" + content + ";";
  }
}

Request form_request(std::string body, std::size_t step, std::string type = "multipart/form-data; boundary=XyZ") {
  Request r;
  r.method = "POST";
  r.headers.add("Content-Type", std::move(type));
  r.body = std::make_shared<DripBody>(std::move(body), step);
  r.body_limit = 1 << 20;
  return r;
}

class Multipart : public ::testing::Test {
 protected:
  Multipart() { runtime_.start(); }
  std::string run(Request r) { return rt::block_on(runtime_.executor(), summarize(std::move(r))); }
  rt::Runtime runtime_{rt::RuntimeOptions{.workers = 1, .thread_name = "mp-test"}};
};

TEST_F(Multipart, ReadsFormsWhateverTheReadSizes) {
  struct Case {
    const char* what;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"two fields",
       "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\none\r\n"
       "--XyZ\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\ntwo\r\n--XyZ--\r\n",
       "a=one;b=two;"},
      {"preamble, epilogue, padding after a boundary, empty content",
       "ignored\r\n--XyZ \t\r\ncontent-disposition: FORM-DATA; name=e\r\n\r\n\r\n--XyZ--\r\nepilogue",
       "e=;"},
      {"file with type and an escaped quote in its name",
       "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"a \\\"b\\\".txt\"\r\n"
       "Content-Type: text/plain\r\n\r\nhi\r\n--XyZ--",
       "f@a \"b\".txt(text/plain)=hi;"},
      {"content that almost holds the delimiter",
       "--XyZ\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n\r\n--Xy\r\n-XyZ--XyZ\r\r\n--XyZ--\r\n",
       "x=\r\n--Xy\r\n-XyZ--XyZ\r;"},
      {"folded header line",
       "--XyZ\r\nContent-Disposition: form-data;\r\n name=\"folded\"\r\n\r\nv\r\n--XyZ--\r\n", "folded=v;"},
      {"no parts at all", "--XyZ--\r\n", ""},
  };
  for (const auto& c : cases) {
    for (std::size_t step : {1, 2, 5, 7, 4096}) {
      EXPECT_EQ(run(form_request(c.body, step)), c.expected) << c.what << " step " << step;
    }
  }
}

TEST_F(Multipart, RefusesMalformedBodies) {
  const std::string ok_part = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\none\r\n";
  const std::optional<std::string> form = "multipart/form-data; boundary=XyZ";
  struct Case {
    const char* what;
    std::optional<std::string> type;  // none sends no Content-Type
    std::string body;
    std::string expected;
  };
  auto refused = [](const char* text) { return std::string("400 ") + text; };
  const Case cases[] = {
      {"no content type", std::nullopt, ok_part, refused(kNotMultipart)},
      {"json", "application/json", ok_part, refused(kNotMultipart)},
      {"missing boundary", "multipart/form-data", ok_part, refused(kNoBoundary)},
      {"empty boundary", "multipart/form-data; boundary=\"\"", ok_part, refused(kNoBoundary)},
      {"boundary of 71 characters", "multipart/form-data; boundary=" + std::string(71, 'b'), ok_part,
       refused(kNoBoundary)},
      {"empty body", form, "", refused(kBodyEndedEarly)},
      {"truncated part", form, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nhalf a fi",
       refused(kBodyEndedEarly)},
      {"no closing boundary", form, ok_part, refused(kBodyEndedEarly)},
      {"headers never end", form, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n",
       refused(kBodyEndedEarly)},
      {"headers too long", form, "--XyZ\r\nX: " + std::string(kMaxPartHeaderBytes, 'h') + "\r\n\r\n--XyZ--",
       refused(kPartHeadersTooLong)},
      {"header without colon", form, "--XyZ\r\nnot a header\r\n\r\nx\r\n--XyZ--", refused(kBadPartHeader)},
      {"no disposition", form, "--XyZ\r\nContent-Type: text/plain\r\n\r\nx\r\n--XyZ--", refused(kNoFieldName)},
      {"no name", form, "--XyZ\r\nContent-Disposition: form-data; filename=\"x\"\r\n\r\nx\r\n--XyZ--",
       refused(kNoFieldName)},
      {"boundary followed by garbage", form, ok_part + "--XyZgarbage\r\n\r\n--XyZ--", refused(kBadBoundaryLine)},
  };
  for (const auto& c : cases) {
    for (std::size_t step : {1, 4096}) {
      auto r = form_request(c.body, step, c.type.value_or(""));
      if (!c.type) r.headers = Headers{};
      EXPECT_EQ(run(std::move(r)), c.expected) << c.what << " step " << step;
    }
  }
}

TEST_F(Multipart, SinksTakeWholePartsOrRefuse) {
  auto copy = [](Request request, std::uint64_t max) -> asio::awaitable<std::string> {
    auto form = MultipartReader::open(request);
    if (!form) co_return "open failed";
    auto part = co_await form->next_part();
    if (!part || !*part) co_return "no part";
    BufferSink sink(max);
    auto copied = co_await form->read_into(sink);
    if (!copied) {
      if (const auto* refused = std::get_if<SinkFailure>(&copied.error())) co_return refused->text;
      co_return "upload failed";
    }
    co_return std::to_string(*copied) + ":" + sink.take();
  };
  const std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n0123456789\r\n--XyZ--";
  EXPECT_EQ(rt::block_on(runtime_.executor(), copy(form_request(body, 3), 10)), "10:0123456789");
  EXPECT_EQ(rt::block_on(runtime_.executor(), copy(form_request(body, 3), 9)), "the part is longer than 9 bytes");
}

// ---- over loopback ------------------------------------------------------------------

constexpr std::uint64_t kSmallLimit = 512;

// Text parts are echoed; file parts are streamed to `<dir>/<field>` and listed with size.
asio::awaitable<Response> upload(Request request, std::filesystem::path dir) {
  auto fail_with = [](const MultipartFailure& f) {
    Response r = Response::empty(f.status);
    r.body = f.text;
    return r;
  };
  auto form = MultipartReader::open(request);
  if (!form) co_return fail_with(form.error());
  std::string out;
  for (;;) {
    auto part = co_await form->next_part();
    if (!part) co_return fail_with(part.error());
    if (!*part) break;
    if (!(*part)->filename) {
      BufferSink text(1024);
      auto copied = co_await form->read_into(text);
      if (!copied) co_return std::holds_alternative<MultipartFailure>(copied.error())
          ? fail_with(std::get<MultipartFailure>(copied.error()))
          : Response::empty(500);
      out += (*part)->name + "=" + text.take() + ";";
      continue;
    }
    auto file = co_await FileSink::create(dir / (*part)->name);
    if (!file) co_return Response::empty(500);
    auto copied = co_await form->read_into(**file);
    if (!copied) co_return std::holds_alternative<MultipartFailure>(copied.error())
        ? fail_with(std::get<MultipartFailure>(copied.error()))
        : Response::empty(500);
    out += (*part)->name + "@" + *(*part)->filename + ":" + std::to_string(*copied) + ";";
  }
  Response r = Response::empty(200);
  r.body = out;
  co_return r;
}

struct UploadServer {
  testkit::TempDir dir{"quorvel-multipart"};
  TestServer server{[this](std::uint16_t) {
    Router big;
    const auto folder = dir.path();
    EXPECT_TRUE(big.add("POST", "/upload", [folder](Request r) { return upload(std::move(r), folder); }).has_value());
    big.body_limit(64 << 20);
    Router small;
    EXPECT_TRUE(small.add("POST", "/small", [folder](Request r) { return upload(std::move(r), folder); }).has_value());
    small.body_limit(kSmallLimit);
    EXPECT_TRUE(big.merge(std::move(small)).has_value());
    return big;
  }};
};

std::string post(std::string_view path, std::string_view body, bool chunked = false) {
  std::string raw = "POST " + std::string(path) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
                    "Content-Type: multipart/form-data; boundary=XyZ\r\n";
  if (!chunked) return raw + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
  raw += "Transfer-Encoding: chunked\r\n\r\n";
  for (std::size_t at = 0; at < body.size(); at += 100) {
    const auto slice = body.substr(at, 100);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", slice.size());
    raw += std::string(size) + "\r\n" + std::string(slice) + "\r\n";
  }
  return raw + "0\r\n\r\n";
}

constexpr std::string_view kFileHead = "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"f.bin\"\r\n\r\n";
constexpr std::string_view kFileTail = "\r\n--XyZ--\r\n";

// A one-file form of exactly `size` bytes.
std::string form_of_size(std::size_t size) {
  return std::string(kFileHead) + std::string(size - kFileHead.size() - kFileTail.size(), 'z') +
         std::string(kFileTail);
}

TEST(MultipartServer, BodyLimitCountsEveryByte) {
  UploadServer s;
  const std::string exact = form_of_size(kSmallLimit);
  const std::string over = form_of_size(kSmallLimit + 1);
  const std::string at_limit =
      "f@f.bin:" + std::to_string(kSmallLimit - kFileHead.size() - kFileTail.size()) + ";";
  struct Case {
    const char* what;
    std::string raw;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"exactly the limit", post("/small", exact), 200, at_limit},
      {"exactly the limit, chunked", post("/small", exact, true), 200, at_limit},
      {"one byte over, declared", post("/small", over), 413, kMultipartTooLarge},
      {"one byte over, chunked", post("/small", over, true), 413, kMultipartTooLarge},
      {"one byte over in the epilogue, chunked", post("/small", exact.substr(0, kSmallLimit) + "!", true), 413,
       kMultipartTooLarge},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(s.dir / "f");
    const Reply r = exchange(s.server.port(), c.raw);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.body, c.body) << c.what;
  }
}

TEST(MultipartServer, MalformedBodiesOverTheWire) {
  UploadServer s;
  const std::string part = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nsome text";
  struct Case {
    const char* what;
    std::string raw;
    std::string body;
  };
  const Case cases[] = {
      {"missing boundary",
       "POST /upload HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: multipart/form-data\r\n"
       "Content-Length: " + std::to_string(part.size()) + "\r\n\r\n" + part,
       kNoBoundary},
      {"truncated part", post("/upload", part), kBodyEndedEarly},
      {"truncated part, chunked", post("/upload", part, true), kBodyEndedEarly},
  };
  for (const auto& c : cases) {
    const Reply r = exchange(s.server.port(), c.raw);
    EXPECT_EQ(r.status, 400) << c.what;
    EXPECT_EQ(r.body, c.body) << c.what;
  }
}

TEST(MultipartServer, ConnectionServesTheNextRequestAfterAForm) {
  UploadServer s;
  const std::string form = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\none\r\n--XyZ--\r\n";
  std::string keep = post("/upload", form);
  keep.replace(keep.find("Connection: close"), 17, "Connection: keep-alive");
  asio::io_context io;
  auto socket = testing::connect_to(io, s.server.port());
  asio::write(socket, asio::buffer(keep + post("/upload", form, true)));
  boost::beast::flat_buffer buffer;
  for (int n = 0; n < 2; ++n) {
    const Reply r = testing::read_reply(socket, buffer);
    EXPECT_EQ(r.status, 200) << n;
    EXPECT_EQ(r.body, "a=one;") << n;
  }
}

std::string run_curl(const std::string& args) {
  const std::string command = "curl -sS --max-time 30 " + args + " 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  char buf[4096];
  while (const std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

TEST(MultipartServer, CurlFormStreamsItsFileToDisk) {
  UploadServer s;
  testkit::TempDir source{"quorvel-multipart-src"};
  // 3 MiB of noise sprinkled with near-delimiters, so chunks split them every way.
  std::mt19937 rng(7);
  std::string bytes(3 << 20, '\0');
  for (auto& b : bytes) b = static_cast<char>(rng());
  for (std::size_t at = 1000; at + 16 < bytes.size(); at += 7919) bytes.replace(at, 8, "\r\n--\r\n-\r");
  const auto path = source.write("clip.bin", bytes);
  const std::string url = "http://127.0.0.1:" + std::to_string(s.server.port()) + "/upload";
  const std::string out = run_curl("-F title=hello -F 'media=@" + path.string() + "' -w ' %{http_code}' " + url);
  EXPECT_EQ(out, "title=hello;media@clip.bin:" + std::to_string(bytes.size()) + "; 200");
  std::ifstream written(s.dir / "media", std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(got == bytes) << "the file on disk differs from the upload (" << got.size() << " bytes)";
}

}  // namespace
}  // namespace qv::http
