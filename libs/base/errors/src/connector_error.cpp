#include "qv/errors/connector_error.hpp"

#include <string>
#include <variant>

#include "overloaded.hpp"

namespace qv {

using detail::Overloaded;

std::string ConnectorError::text() const {
  const std::string& p = platform;
  return std::visit(
      Overloaded{
          [&](const NotConnected&) { return p + " isn't connected"; },
          [&](const Unsupported& k) { return p + " doesn't let apps " + k.action; },
          [&](const RateLimited& k) {
            return p + " asked us to slow down; try again in " + std::to_string(k.seconds) + " s";
          },
          [&](const SignInAgain&) { return p + " needs you to sign in again"; },
          [&](const MissingPermission& k) { return p + " is missing permission: " + k.permission; },
          [&](const Refused& k) { return p + " refused: " + k.detail; },
          [&](const Unreachable& k) { return "couldn't reach " + p + ": " + k.detail; },
      },
      kind);
}

}  // namespace qv
