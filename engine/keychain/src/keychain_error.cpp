#include "qv/engine/keychain/keychain_error.hpp"

#include <utility>

namespace qv::engine {

KeychainError KeychainError::unavailable(std::string detail) {
  return {.kind = Kind::Unavailable, .detail = std::move(detail), .context = {}};
}

KeychainError KeychainError::refused(std::string detail) {
  return {.kind = Kind::Refused, .detail = std::move(detail), .context = {}};
}

KeychainError KeychainError::file_unusable(std::string context, std::string detail) {
  return {.kind = Kind::FileUnusable, .detail = std::move(detail), .context = std::move(context)};
}

KeychainError KeychainError::file_damaged(std::string detail) {
  return {.kind = Kind::FileDamaged, .detail = std::move(detail), .context = {}};
}

std::string KeychainError::fmt() const {
  switch (kind) {
    case Kind::Unavailable:
      return "this computer's keychain isn't available: " + detail;
    case Kind::Refused:
      return "the keychain refused: " + detail;
    case Kind::FileUnusable:
      return "Quorvel's private settings file couldn't be used (" + context + "): " + detail;
    case Kind::FileDamaged:
      return "Quorvel's private settings file is damaged (" + detail +
             "). Nothing was changed. Quit Quorvel, move that file somewhere else, then reconnect your accounts.";
  }
  return "the keychain refused: " + detail;
}

}  // namespace qv::engine
