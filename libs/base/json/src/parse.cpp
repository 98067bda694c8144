#include "qv/json/parse.hpp"

#include "qv/json/text_reader.hpp"

namespace qv::json {

Result<Value, Error> parse(std::string_view text) {
  TextReader in(text);
  Value v;
  if (!in.value(v) || !in.finish()) return fail(std::move(in.error()));
  return v;
}

Result<Content, Error> parse_content(std::string_view text) {
  TextReader in(text);
  Content c;
  if (!in.content(c) || !in.finish()) return fail(std::move(in.error()));
  return c;
}

}  // namespace qv::json
