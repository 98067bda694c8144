#pragma once
// The body of the destination-order request: the go-live destinations in their new order
// with their switches, and two confirmations. Read strictly (unknown keys fail); never
// written. Plain data.
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::bot {

struct OrderItem {
  std::string id;
  bool enabled = false;

  friend bool operator==(const OrderItem&, const OrderItem&) = default;
};
QV_JSON_STRICT_RECORD(OrderItem, field("id", &Self::id), field("enabled", &Self::enabled))

struct OrderBody {
  std::vector<OrderItem> destinations;
  bool confirm_upload = false;  // accept a total bitrate above the upload
  bool confirm_last = false;    // accept switching off the last destination of a platform

  friend bool operator==(const OrderBody&, const OrderBody&) = default;
};
QV_JSON_STRICT_RECORD(OrderBody,
                      field("destinations", &Self::destinations),
                      field("confirm_upload", &Self::confirm_upload, defaulted),
                      field("confirm_last", &Self::confirm_last, defaulted))

// Errors carry the path to the failing value ("destinations[2].enabled").
[[nodiscard]] Result<OrderBody, json::Error> read_order_body(std::string_view body);

}  // namespace qv::bot
