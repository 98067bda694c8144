#include "qv/engine/keychain/relay_error.hpp"

#include <utility>

namespace qv::engine {

ApiError relay_unreachable_error(std::string client_error) {
  return ApiError::new_(502, "relay_unreachable", "Couldn't reach the Quorvel relay: " + std::move(client_error),
                        "Check your internet connection and try again. Everything else in Quorvel keeps working.");
}

ApiError relay_unreadable_answer_error() { return relay_unreachable_error("it sent an answer Quorvel can't read"); }

}  // namespace qv::engine
