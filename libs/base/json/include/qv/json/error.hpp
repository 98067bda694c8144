#pragma once
// A JSON reading error: its category, the reader's words, where in the text it was met
// and, for readers that track it, the path from the document's top to the failing value.
#include <cstddef>
#include <string>
#include <vector>

namespace qv::json {

enum class Category {
  Syntax,  // not well-formed JSON (also a name given as a number, bool, null or array)
  Eof,     // the text ended inside a value
  Data,    // well-formed JSON that does not fit the type being read
};

struct PathSegment {
  enum class Kind { Key, Index, Unknown };
  Kind kind = Kind::Unknown;
  std::string key;
  std::size_t index = 0;
  friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

struct Error {
  Category category = Category::Data;
  std::string message;
  // 0 when the error was met outside JSON text (value tree or buffered content).
  std::size_t line = 0;
  std::size_t column = 0;
  // Innermost segment last.
  std::vector<PathSegment> path;

  [[nodiscard]] bool has_position() const { return line != 0; }
  // "a.b[1]"; empty when the error lies at the top or no level can be named.
  [[nodiscard]] std::string path_text() const;
  // The words with " at line L column C" when a position is known.
  [[nodiscard]] std::string text() const;
  // "path: " + text(), the path left out when path_text() is empty.
  [[nodiscard]] std::string text_with_path() const;

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace qv::json
