#pragma once
// Values that go into and come out of SQL statements. Parameters are bound by number
// (?1 … ?N) and never formatted into statement text. Plain values; any thread.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::store {

using Blob = std::vector<std::uint8_t>;

// One parameter of a statement. Texts and blobs are borrowed until the call returns.
class SqlParam {
 public:
  using Variant = std::variant<std::nullptr_t, std::int64_t, double, std::string_view, const Blob*>;

  SqlParam(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  SqlParam(std::nullopt_t) {}  // NOLINT(google-explicit-constructor)
  template <std::integral I>
  SqlParam(I i) : v_(static_cast<std::int64_t>(i)) {}  // NOLINT(google-explicit-constructor)
  SqlParam(double d) : v_(d) {}  // NOLINT(google-explicit-constructor)
  SqlParam(std::string_view s) : v_(s) {}  // NOLINT(google-explicit-constructor)
  SqlParam(const std::string& s) : v_(std::string_view(s)) {}  // NOLINT(google-explicit-constructor)
  SqlParam(const char* s) : v_(std::string_view(s)) {}  // NOLINT(google-explicit-constructor)
  SqlParam(const Blob& b) : v_(&b) {}  // NOLINT(google-explicit-constructor)
  template <class T>
  SqlParam(const std::optional<T>& o) {  // NOLINT(google-explicit-constructor)
    if (o) *this = SqlParam(*o);
  }

  [[nodiscard]] const Variant& get() const { return v_; }

 private:
  Variant v_;
};

// One column value of a result row: NULL, INTEGER, REAL, TEXT (bytes as stored) or BLOB.
struct SqlNull {
  friend bool operator==(SqlNull, SqlNull) = default;
};
using SqlValue = std::variant<SqlNull, std::int64_t, double, std::string, Blob>;

// One result row, copied out of the statement. Typed getters fail with StoreError::Sql
// when the column holds another type (or, for text, bytes that are not UTF-8).
class Row {
 public:
  explicit Row(std::vector<SqlValue> values) : values_(std::move(values)) {}

  [[nodiscard]] std::size_t size() const { return values_.size(); }
  [[nodiscard]] const SqlValue& at(std::size_t i) const { return values_.at(i); }
  [[nodiscard]] bool is_null(std::size_t i) const { return std::holds_alternative<SqlNull>(values_.at(i)); }

  [[nodiscard]] Result<std::int64_t, StoreError> int64(std::size_t i) const;
  [[nodiscard]] Result<double, StoreError> real(std::size_t i) const;  // INTEGER widens
  [[nodiscard]] Result<std::string, StoreError> text(std::size_t i) const;
  [[nodiscard]] Result<std::optional<std::int64_t>, StoreError> opt_int64(std::size_t i) const;
  [[nodiscard]] Result<std::optional<std::string>, StoreError> opt_text(std::size_t i) const;

 private:
  std::vector<SqlValue> values_;
};

// A column that did not convert: a database error naming the column position and the
// inner reason.
[[nodiscard]] StoreError conversion_error(std::size_t column, const std::string& reason);

// A record parsed from the JSON document in a TEXT column; a document that does not
// convert fails the row, and the read, as a database error.
template <class T>
[[nodiscard]] Result<T, StoreError> read_json_column(const Row& row, std::size_t column) {
  auto text = row.text(column);
  if (!text) return fail(std::move(text).error());
  auto v = json::read_text<T>(*text);
  if (!v) return fail(conversion_error(column, v.error().text_with_path()));
  return std::move(*v);
}

}  // namespace qv::store
