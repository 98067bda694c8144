#include "qv/http/query.hpp"

#include "percent.hpp"
#include "qv/text/utf8.hpp"

namespace qv::http {

namespace {

std::string form_decode(std::string_view raw) { return utf8_lossy(detail::percent_decode(raw, true)); }

}  // namespace

QueryMap parse_query(std::string_view raw) {
  QueryMap out;
  while (!raw.empty()) {
    const auto amp = raw.find('&');
    const std::string_view pair = raw.substr(0, amp);
    raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    std::string name = form_decode(pair.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : form_decode(pair.substr(eq + 1));
    out.insert_or_assign(std::move(name), std::move(value));
  }
  return out;
}

}  // namespace qv::http
