#include "qv/json/frame.hpp"

#include "qv/json/write.hpp"

namespace qv::json {

std::string encode_frame(std::optional<std::uint64_t> seq, std::string_view type, const Value& data) {
  std::string out;
  out.reserve(48);
  Writer w(out);
  w.begin_object();
  w.key("data");
  w.value(data);
  if (seq) {
    w.key("seq");
    w.u64(*seq);
  }
  w.key("type");
  w.string(type);
  w.key("v");
  w.u64(1);
  w.end_object();
  return out;
}

std::string encode_frame(std::optional<std::uint64_t> seq, std::string_view type, const std::optional<Value>& data) {
  return encode_frame(seq, type, data ? *data : Value());
}

}  // namespace qv::json
