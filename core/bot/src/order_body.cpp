#include "qv/core/bot/order_body.hpp"

namespace qv::bot {

Result<OrderBody, json::Error> read_order_body(std::string_view body) { return json::read_text<OrderBody>(body); }

}  // namespace qv::bot
