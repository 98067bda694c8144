#include "qv/core/designs/design.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qv::designs {

namespace {

using json::Codec;
using json::Content;
using json::Kind;
using json::TreeReader;

using HeaderCodec = Codec<DesignHeader>;
using Rest = std::vector<std::pair<std::string, Content>>;

template <class T>
bool read_alternative(TreeReader& in, const Content& content, DesignContent& out) {
  return Codec<T>::read(in, content, out.emplace<T>());
}

bool read_content(TreeReader& in, DesignKind kind, const Content& content, DesignContent& out) {
  switch (kind) {
    case DesignKind::Alert: return read_alternative<AlertContent>(in, content, out);
    case DesignKind::Theme: return read_alternative<ThemeContent>(in, content, out);
    case DesignKind::Scene: return read_alternative<Scene>(in, content, out);
    case DesignKind::Widget: return read_alternative<WidgetContent>(in, content, out);
  }
  return false;
}

// The tag is buffered, so besides the name (or {"name": null|{}}) it may be the kind's
// number.
bool read_kind(TreeReader& in, const Content& tag, DesignKind& out) {
  constexpr std::uint64_t kCount = 4;
  if (tag.kind == Kind::U64) {
    if (tag.u >= kCount) {
      return in.fail("invalid value: integer `" + std::to_string(tag.u) + "`, expected variant index 0 <= i < " +
                     std::to_string(kCount));
    }
    out = static_cast<DesignKind>(tag.u);
    return true;
  }
  if (tag.kind != Kind::String && tag.kind != Kind::Object) return json::fail_invalid_type(in, tag, "variant identifier");
  return Codec<DesignKind>::read(in, tag, out);
}

// After the header: its missing members, then `kind` and `content` from the buffer.
bool finish(TreeReader& in, const HeaderCodec::Seen& seen, const Rest& rest, Design& out) {
  auto fail = [&in](std::string m) { return in.fail(std::move(m)); };
  if (!HeaderCodec::finish_object(seen, static_cast<DesignHeader&>(out), fail)) return false;
  const Content* tag = nullptr;
  const Content* content = nullptr;
  for (const auto& [key, value] : rest) {
    if (key == "kind") {
      if (tag != nullptr) return in.fail("duplicate field `kind`");
      tag = &value;
    } else if (key == "content") {
      if (content != nullptr) return in.fail("duplicate field `content`");
      content = &value;
    }
  }
  if (tag == nullptr) return in.fail("missing field `kind`");
  DesignKind kind{};
  if (!read_kind(in, *tag, kind)) return false;
  if (content == nullptr) return in.fail("missing field `content`");
  return read_content(in, kind, *content, out.content);
}

template <class Node>
bool read_tree(TreeReader& in, const Node& n, Design& out) {
  if (json::kind_of(n) != Kind::Object) return json::fail_invalid_type(in, n, "struct Design");
  HeaderCodec::Seen seen;
  Rest rest;
  for (const auto& [key, value] : json::members_of(n)) {
    const std::size_t i = HeaderCodec::index_of(key, 0);
    if (i == HeaderCodec::N) {
      rest.emplace_back(key, json::as_content(value));
      continue;
    }
    if (seen[i]) return in.fail("duplicate field `" + std::string(HeaderCodec::desc.names[i]) + "`");
    seen[i] = true;
    if (!HeaderCodec::read_field_tree(i, in, value, static_cast<DesignHeader&>(out))) return false;
  }
  // The content is always read from a buffered copy, whatever the design came from.
  TreeReader buffered(true);
  return finish(buffered, seen, rest, out) || in.fail(std::move(buffered.error().message));
}

template <class T>
void member(json::Writer& w, std::string_view key, const T& value) {
  w.key(key);
  Codec<T>::write(w, value);
}

constexpr json::WriteOptions kPretty{.layout = json::Layout::Pretty};

}  // namespace

Result<DesignContent, json::Error> read_design_content(DesignKind kind, const json::Content& content) {
  TreeReader in(true);
  DesignContent out;
  if (!read_content(in, kind, content, out)) return fail(std::move(in.error()));
  return out;
}

Result<Design, json::Error> Design::from_json_bytes(std::string_view bytes) { return json::read_text<Design>(bytes); }
Result<Design, json::Error> Design::from_json_text(std::string_view text) { return json::read_text<Design>(text); }
Result<Design, json::Error> Design::from_value(const json::Value& value) { return json::read_value<Design>(value); }
Result<std::optional<Design>, json::Error> Design::optional_from_value(const json::Value& value) {
  return json::read_value<std::optional<Design>>(value);
}

std::string Design::serialize() const { return json::write_text(*this); }
std::string Design::write_pretty() const { return json::write_text(*this, kPretty); }
json::Value Design::to_value() const { return json::to_value(*this); }

}  // namespace qv::designs

namespace qv::json {

using designs::Design;
using designs::DesignHeader;

bool Codec<Design>::read(TextReader& in, Design& out) {
  using HeaderCodec = Codec<DesignHeader>;
  if (in.peek() != '{') return in.fail_invalid_type(expected());
  if (!in.enter()) return false;
  in.bump();
  HeaderCodec::Seen seen;
  designs::Rest rest;
  std::size_t hint = 0;
  std::string_view key;
  bool has;
  if (!in.first_key(has, key)) return false;
  while (has) {
    const std::size_t i = HeaderCodec::index_of(key, hint);
    if (i == HeaderCodec::N) {
      Content& value = rest.emplace_back(std::string(key), Content{}).second;
      if (!in.colon() || !in.content(value)) return false;
    } else {
      if (seen[i]) return in.fail_data("duplicate field `" + std::string(HeaderCodec::desc.names[i]) + "`");
      seen[i] = true;
      if (!in.colon()) return false;
      if (!HeaderCodec::kTextReaders[i](in, out)) return in.push_key(HeaderCodec::desc.names[i]);
      hint = i + 1;
    }
    if (!in.next_key(has, key)) return false;
  }
  in.leave();
  TreeReader buffered(true);
  return designs::finish(buffered, seen, rest, out) || in.adopt(std::move(buffered.error()));
}

bool Codec<Design>::read(TreeReader& in, const Value& n, Design& out) { return designs::read_tree(in, n, out); }
bool Codec<Design>::read(TreeReader& in, const Content& n, Design& out) { return designs::read_tree(in, n, out); }

void Codec<Design>::write(Writer& w, const Design& v) {
  using designs::member;
  w.begin_object();
  member(w, "schema", v.schema);
  member(w, "id", v.id);
  member(w, "name", v.name);
  member(w, "description", v.description);
  member(w, "tags", v.tags);
  member(w, "vexa", v.vexa);
  member(w, "built_in", v.built_in);
  member(w, "branded", v.branded);
  member(w, "origin", v.origin);
  member(w, "kind", v.kind());
  w.key("content");
  std::visit([&w](const auto& c) { Codec<std::remove_cvref_t<decltype(c)>>::write(w, c); }, v.content);
  member(w, "created_at", v.created_at);
  member(w, "updated_at", v.updated_at);
  w.end_object();
}

Value Codec<Design>::to_value(const Design& v) {
  Object o;
  Codec<DesignHeader>::add_members(o, v);
  o.insert_or_assign("kind", Codec<designs::DesignKind>::to_value(v.kind()));
  o.insert_or_assign("content", std::visit([](const auto& c) { return json::to_value(c); }, v.content));
  return Value(std::move(o));
}

}  // namespace qv::json
