#include "qv/store/archive/zip_archive.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace qv::store::zip {
namespace {

std::string error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string archive_error(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

using FileHandle = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// 1980-01-01 00:00:00 in MS-DOS date form: year 0, month 1, day 1.
constexpr zip_uint16_t kEarliestDosDate = (1 << 5) | 1;

}  // namespace

Result<Reader, OpenError> Reader::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(OpenError{OpenError::Kind::Io, std::strerror(errno)});
  int code = 0;
  zip_t* za = zip_fdopen(fd, 0, &code);
  if (za == nullptr) {
    ::close(fd);
    return fail(OpenError{OpenError::Kind::NotZip, error_text(code)});
  }
  return Reader(za);
}

Reader::Reader(Reader&& other) noexcept : za_(other.za_) { other.za_ = nullptr; }

Reader::~Reader() {
  if (za_ != nullptr) zip_discard(za_);
}

std::uint64_t Reader::entry_count() const {
  const zip_int64_t n = zip_get_num_entries(za_, 0);
  return n < 0 ? 0 : static_cast<std::uint64_t>(n);
}

Result<std::string, std::string> Reader::name(std::uint64_t index) const {
  const char* name = zip_get_name(za_, index, ZIP_FL_ENC_GUESS);
  if (name == nullptr) return fail(archive_error(za_));
  return std::string(name);
}

Result<std::uint64_t, std::string> Reader::declared_size(std::uint64_t index) const {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za_, index, 0, &st) != 0) return fail(archive_error(za_));
  if ((st.valid & ZIP_STAT_SIZE) == 0) return fail(std::string("the entry's size is unknown"));
  return static_cast<std::uint64_t>(st.size);
}

std::optional<std::uint64_t> Reader::find(std::string_view name) const {
  const std::string n(name);
  const zip_int64_t index = zip_name_locate(za_, n.c_str(), ZIP_FL_ENC_GUESS);
  if (index < 0) return std::nullopt;
  return static_cast<std::uint64_t>(index);
}

Result<EntryBytes, std::string> Reader::read(std::uint64_t index, std::uint64_t limit) const {
  FileHandle file(zip_fopen_index(za_, index, 0), &zip_fclose);
  if (!file) return fail(archive_error(za_));
  EntryBytes out;
  char buffer[64 * 1024];
  while (out.bytes.size() <= limit) {
    const std::uint64_t room = limit + 1 - out.bytes.size();
    const zip_int64_t n = zip_fread(file.get(), buffer, room < sizeof buffer ? room : sizeof buffer);
    if (n < 0) return fail(std::string(zip_error_strerror(zip_file_get_error(file.get()))));
    if (n == 0) break;
    out.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  out.over_limit = out.bytes.size() > limit;
  return out;
}

Result<std::uint64_t, std::string> Reader::copy_to(std::uint64_t index, int fd, std::uint64_t limit) const {
  FileHandle file(zip_fopen_index(za_, index, 0), &zip_fclose);
  if (!file) return fail(archive_error(za_));
  std::uint64_t copied = 0;
  char buffer[64 * 1024];
  while (copied <= limit) {
    const std::uint64_t room = limit + 1 - copied;
    const zip_int64_t n = zip_fread(file.get(), buffer, room < sizeof buffer ? room : sizeof buffer);
    if (n < 0) return fail(std::string(zip_error_strerror(zip_file_get_error(file.get()))));
    if (n == 0) break;
    for (zip_int64_t done = 0; done < n;) {
      const ssize_t w = ::write(fd, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail(std::string(std::strerror(errno)));
      }
      done += w;
    }
    copied += static_cast<std::uint64_t>(n);
  }
  return copied;
}

Result<Writer, std::string> Writer::create(const std::filesystem::path& path) {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (za == nullptr) return fail(error_text(code));
  return Writer(za);
}

Writer::Writer(Writer&& other) noexcept : za_(other.za_), held_(std::move(other.held_)) { other.za_ = nullptr; }

Writer::~Writer() {
  if (za_ != nullptr) zip_discard(za_);
}

Result<void, std::string> Writer::add(std::string_view name, std::string bytes, Method method) {
  const std::string& data = held_.emplace_back(std::move(bytes));
  zip_source_t* source = zip_source_buffer(za_, data.data(), data.size(), 0);
  if (source == nullptr) return fail(archive_error(za_));
  const std::string n(name);
  const zip_int64_t index = zip_file_add(za_, n.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return fail(archive_error(za_));
  }
  const auto i = static_cast<zip_uint64_t>(index);
  const bool deflate = method == Method::Deflate;
  if (zip_set_file_compression(za_, i, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 6 : 0) != 0 ||
      zip_file_set_dostime(za_, i, 0, kEarliestDosDate, 0) != 0) {
    return fail(archive_error(za_));
  }
  return {};
}

Result<void, std::string> Writer::finish() {
  if (zip_close(za_) != 0) return fail(archive_error(za_));
  za_ = nullptr;
  held_.clear();
  return {};
}

}  // namespace qv::store::zip
