#include "qv/json/error.hpp"

namespace qv::json {

std::string Error::path_text() const {
  bool named = false;
  for (const PathSegment& s : path) named = named || s.kind != PathSegment::Kind::Unknown;
  if (!named) return {};
  std::string out;
  bool first = true;
  for (const PathSegment& s : path) {
    if (s.kind == PathSegment::Kind::Index) {
      out += '[';
      out += std::to_string(s.index);
      out += ']';
    } else {
      if (!first) out += '.';
      out += s.kind == PathSegment::Kind::Key ? s.key : std::string("?");
    }
    first = false;
  }
  return out;
}

std::string Error::text() const {
  if (!has_position()) return message;
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string Error::text_with_path() const {
  std::string p = path_text();
  if (p.empty()) return text();
  return p + ": " + text();
}

}  // namespace qv::json
