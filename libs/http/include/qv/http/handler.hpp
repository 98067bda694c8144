#pragma once
// What routes and layers are made of. Handlers run on the async runtime, in the task of
// the connection that carried the request.
#include <boost/asio/awaitable.hpp>
#include <functional>

#include "qv/http/request.hpp"
#include "qv/http/response.hpp"

namespace qv::http {

using Handler = std::function<boost::asio::awaitable<Response>(Request)>;
// Answers the request itself, or passes it on to `next` and answers what `next` answers.
using Layer = std::function<boost::asio::awaitable<Response>(Request, const Handler& next)>;

}  // namespace qv::http
