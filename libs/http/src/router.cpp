#include "qv/http/router.hpp"

#include <algorithm>

#include "percent.hpp"

namespace qv::http {

namespace asio = boost::asio;

namespace {

using detail::percent_decode;

enum class SegmentKind { Literal = 0, Param = 1, CatchAll = 2 };

struct Segment {
  SegmentKind kind = SegmentKind::Literal;
  std::string text;  // the literal, or the parameter's name
};

struct MethodEntry {
  std::string method;
  Handler handler;
};

std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  path.remove_prefix(1);  // callers checked the leading '/'
  for (;;) {
    const auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

bool valid_name(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

Result<std::vector<Segment>, RouteError> parse_template(std::string_view path) {
  if (path.empty() || path.front() != '/') {
    return fail(RouteError{"route path must begin with '/': " + std::string(path)});
  }
  std::vector<Segment> segments;
  const auto parts = split_path(path);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    const bool braces = part.find_first_of("{}") != std::string_view::npos;
    if (!braces) {
      segments.push_back({SegmentKind::Literal, std::string(part)});
      continue;
    }
    if (part.size() < 3 || part.front() != '{' || part.back() != '}') {
      return fail(RouteError{"malformed route segment in " + std::string(path)});
    }
    std::string_view name = part.substr(1, part.size() - 2);
    SegmentKind kind = SegmentKind::Param;
    if (name.front() == '*') {
      kind = SegmentKind::CatchAll;
      name.remove_prefix(1);
      if (i + 1 != parts.size()) {
        return fail(RouteError{"a catch-all must end the route: " + std::string(path)});
      }
    }
    if (!valid_name(name)) {
      return fail(RouteError{"bad parameter name in " + std::string(path)});
    }
    segments.push_back({kind, std::string(name)});
  }
  return segments;
}

bool same_shape(const std::vector<Segment>& a, const std::vector<Segment>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind) return false;
    if (a[i].kind == SegmentKind::Literal && a[i].text != b[i].text) return false;
  }
  return true;
}

// The rest of the path from segment `i` on, for a catch-all.
std::string_view rest_from(const std::vector<std::string_view>& parts, std::size_t i, std::string_view path) {
  return path.substr(static_cast<std::size_t>(parts[i].data() - path.data()));
}

bool matches(const std::vector<Segment>& segments, const std::vector<std::string_view>& parts, std::string_view path) {
  const bool ends_in_rest = !segments.empty() && segments.back().kind == SegmentKind::CatchAll;
  if (ends_in_rest ? parts.size() < segments.size() : parts.size() != segments.size()) return false;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    switch (s.kind) {
      case SegmentKind::Literal:
        if (parts[i] != s.text) return false;
        break;
      case SegmentKind::Param:
        if (parts[i].empty()) return false;
        break;
      case SegmentKind::CatchAll:
        if (rest_from(parts, i, path).empty()) return false;
        break;
    }
  }
  return true;
}

// Segment by segment, a literal beats a parameter, which beats a catch-all.
bool ranks_before(const std::vector<Segment>& a, const std::vector<Segment>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i].kind != b[i].kind) return a[i].kind < b[i].kind;
  }
  return a.size() < b.size();
}

std::vector<std::pair<std::string, std::string>> extract_params(const std::vector<Segment>& segments,
                                                                const std::vector<std::string_view>& parts,
                                                                std::string_view path) {
  std::vector<std::pair<std::string, std::string>> params;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].kind == SegmentKind::Param) params.emplace_back(segments[i].text, percent_decode(parts[i]));
    if (segments[i].kind == SegmentKind::CatchAll) {
      params.emplace_back(segments[i].text, percent_decode(rest_from(parts, i, path)));
    }
  }
  return params;
}

struct Layered {
  Layer layer;
  Handler inner;
};

asio::awaitable<Response> run_layered(std::shared_ptr<const Layered> node, Request request) {
  co_return co_await node->layer(std::move(request), node->inner);
}

asio::awaitable<Response> method_not_allowed(Request request) {
  Response r = Response::empty(405);
  r.headers.set("allow", std::move(request.allow));
  co_return r;
}

asio::awaitable<Response> set_body_limit(std::uint64_t bytes, Request request, const Handler& next) {
  request.body_limit = bytes;
  co_return co_await next(std::move(request));
}

asio::awaitable<Response> run_nested(std::shared_ptr<const Router> inner, std::size_t prefix_size, Request request) {
  request.path.erase(0, prefix_size);
  if (request.path.empty()) request.path = "/";
  co_return co_await inner->handle(std::move(request));
}

}  // namespace

struct Router::Endpoint {
  std::string path;
  std::vector<Segment> segments;
  std::vector<MethodEntry> methods;
  Handler not_allowed;
};

struct Router::Nested {
  std::string prefix;
  Handler handler;
};

Handler wrap(const Layer& layer, Handler inner) {
  auto node = std::make_shared<const Layered>(Layered{layer, std::move(inner)});
  return [node](Request request) { return run_layered(node, std::move(request)); };
}

asio::awaitable<Response> not_found_empty(Request) { co_return Response::empty(404); }

Router::Router() : fallback_(&not_found_empty) {}
Router::~Router() = default;
Router::Router(Router&&) noexcept = default;
Router& Router::operator=(Router&&) noexcept = default;
Router::Router(const Router&) = default;
Router& Router::operator=(const Router&) = default;

Result<void, RouteError> Router::add(std::string_view method, std::string_view path, Handler handler) {
  auto segments = parse_template(path);
  if (!segments) return fail(std::move(segments).error());
  if (method.empty()) return fail(RouteError{"empty method for " + std::string(path)});
  for (auto& e : endpoints_) {
    if (!same_shape(e.segments, *segments)) continue;
    if (e.path != path) {
      return fail(RouteError{"routes " + e.path + " and " + std::string(path) + " can't be told apart"});
    }
    for (const auto& m : e.methods) {
      if (m.method == method) {
        return fail(RouteError{std::string(method) + " " + std::string(path) + " is registered twice"});
      }
    }
    e.methods.push_back({std::string(method), std::move(handler)});
    return {};
  }
  Endpoint e;
  e.path = std::string(path);
  e.segments = std::move(*segments);
  e.methods.push_back({std::string(method), std::move(handler)});
  e.not_allowed = &method_not_allowed;
  endpoints_.push_back(std::move(e));
  return {};
}

Result<void, RouteError> Router::merge(Router other) {
  for (auto& theirs : other.endpoints_) {
    auto same = std::find_if(endpoints_.begin(), endpoints_.end(),
                             [&](const Endpoint& e) { return same_shape(e.segments, theirs.segments); });
    if (same == endpoints_.end()) {
      endpoints_.push_back(std::move(theirs));
      continue;
    }
    if (same->path != theirs.path) {
      return fail(RouteError{"routes " + same->path + " and " + theirs.path + " can't be told apart"});
    }
    for (auto& m : theirs.methods) {
      const bool twice = std::any_of(same->methods.begin(), same->methods.end(),
                                     [&](const MethodEntry& mine) { return mine.method == m.method; });
      if (twice) {
        return fail(RouteError{m.method + " " + theirs.path + " is registered twice"});
      }
      same->methods.push_back(std::move(m));
    }
  }
  for (auto& n : other.nested_) {
    for (const auto& mine : nested_) {
      if (mine.prefix == n.prefix) return fail(RouteError{"prefix " + n.prefix + " is nested twice"});
    }
    nested_.push_back(std::move(n));
  }
  if (other.custom_fallback_) {
    if (custom_fallback_) return fail(RouteError{"both routers have a fallback"});
    fallback_ = std::move(other.fallback_);
    custom_fallback_ = true;
  }
  return {};
}

Result<void, RouteError> Router::nest(std::string_view prefix, Router inner) {
  if (prefix.size() < 2 || prefix.front() != '/' || prefix.back() == '/' ||
      prefix.find_first_of("{}") != std::string_view::npos) {
    return fail(RouteError{"bad prefix: " + std::string(prefix)});
  }
  for (const auto& n : nested_) {
    if (n.prefix == prefix) return fail(RouteError{"prefix " + n.prefix + " is nested twice"});
  }
  auto shared = std::make_shared<const Router>(std::move(inner));
  const std::size_t size = prefix.size();
  nested_.push_back(
      {std::string(prefix), [shared, size](Request request) { return run_nested(shared, size, std::move(request)); }});
  return {};
}

void Router::layer(const Layer& layer) {
  for (auto& e : endpoints_) {
    for (auto& m : e.methods) m.handler = wrap(layer, std::move(m.handler));
    e.not_allowed = wrap(layer, std::move(e.not_allowed));
  }
  for (auto& n : nested_) n.handler = wrap(layer, std::move(n.handler));
  fallback_ = wrap(layer, std::move(fallback_));
}

void Router::body_limit(std::uint64_t bytes) {
  layer([bytes](Request request, const Handler& next) { return set_body_limit(bytes, std::move(request), next); });
}

void Router::fallback(Handler handler) {
  fallback_ = std::move(handler);
  custom_fallback_ = true;
}

std::vector<RouteInfo> Router::routes() const {
  std::vector<RouteInfo> out;
  for (const auto& e : endpoints_) {
    RouteInfo info{e.path, {}};
    for (const auto& m : e.methods) info.methods.push_back(m.method);
    out.push_back(std::move(info));
  }
  return out;
}

asio::awaitable<Response> Router::handle(Request request) const {
  const std::string_view path = request.path;
  for (const auto& n : nested_) {
    const bool under = path.size() >= n.prefix.size() && path.starts_with(n.prefix) &&
                       (path.size() == n.prefix.size() || path[n.prefix.size()] == '/');
    if (under) co_return co_await n.handler(std::move(request));
  }

  const Endpoint* best = nullptr;
  std::vector<std::pair<std::string, std::string>> best_params;
  if (!path.empty() && path.front() == '/') {
    const auto parts = split_path(path);
    for (const auto& e : endpoints_) {
      if (!matches(e.segments, parts, path)) continue;
      if (best == nullptr || ranks_before(e.segments, best->segments)) best = &e;
    }
    if (best != nullptr) best_params = extract_params(best->segments, parts, path);
  }
  if (best == nullptr) co_return co_await fallback_(std::move(request));

  request.route = best->path;
  request.params = std::move(best_params);
  const MethodEntry* get = nullptr;
  bool has_head = false;
  for (const auto& m : best->methods) {
    if (m.method == request.method) co_return co_await m.handler(std::move(request));
    if (m.method == "GET") get = &m;
    if (m.method == "HEAD") has_head = true;
  }
  if (request.method == "HEAD" && get != nullptr) {
    co_return co_await get->handler(std::move(request));
  }
  std::string allow;
  for (const auto& m : best->methods) {
    if (!allow.empty()) allow += ',';
    allow += m.method;
    if (m.method == "GET" && !has_head) allow += ",HEAD";
  }
  request.allow = std::move(allow);
  co_return co_await best->not_allowed(std::move(request));
}

}  // namespace qv::http
