#pragma once
// A thin owner of libzip handles for the two archive formats. One thread at a time.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "qv/result.hpp"

typedef struct zip zip_t;

namespace qv::store::zip {

// Opening an archive for reading: the file itself failed (Io) or it isn't a ZIP (NotZip).
struct OpenError {
  enum class Kind { Io, NotZip } kind;
  std::string message;
};

// Bytes read from an entry: `over_limit` when the entry held more than the limit asked.
struct EntryBytes {
  std::string bytes;
  bool over_limit = false;
};

class Reader {
 public:
  [[nodiscard]] static Result<Reader, OpenError> open(const std::filesystem::path& path);
  Reader(Reader&& other) noexcept;
  Reader& operator=(Reader&&) = delete;
  Reader(const Reader&) = delete;
  ~Reader();

  [[nodiscard]] std::uint64_t entry_count() const;
  // The name as UTF-8 (names that are not UTF-8 are read as code page 437), or the error text.
  [[nodiscard]] Result<std::string, std::string> name(std::uint64_t index) const;
  // The uncompressed size the directory states.
  [[nodiscard]] Result<std::uint64_t, std::string> declared_size(std::uint64_t index) const;
  [[nodiscard]] std::optional<std::uint64_t> find(std::string_view name) const;
  // Reads at most limit + 1 bytes; more than `limit` sets over_limit.
  [[nodiscard]] Result<EntryBytes, std::string> read(std::uint64_t index, std::uint64_t limit) const;
  // Copies at most limit + 1 bytes into the open file descriptor; gives the count copied.
  [[nodiscard]] Result<std::uint64_t, std::string> copy_to(std::uint64_t index, int fd, std::uint64_t limit) const;

 private:
  explicit Reader(zip_t* za) : za_(za) {}
  zip_t* za_ = nullptr;
};

enum class Method { Deflate, Store };

// Writes an archive into `path` (created beforehand by the caller) when finished. Entries
// carry the earliest ZIP date; Deflate uses level 6.
class Writer {
 public:
  [[nodiscard]] static Result<Writer, std::string> create(const std::filesystem::path& path);
  Writer(Writer&& other) noexcept;
  Writer& operator=(Writer&&) = delete;
  Writer(const Writer&) = delete;
  ~Writer();  // discards an unfinished archive

  [[nodiscard]] Result<void, std::string> add(std::string_view name, std::string bytes, Method method);
  // Writes the archive out and closes it.
  [[nodiscard]] Result<void, std::string> finish();

 private:
  explicit Writer(zip_t* za) : za_(za) {}
  zip_t* za_ = nullptr;
  std::deque<std::string> held_;  // entry contents must live until the archive is written
};

}  // namespace qv::store::zip
