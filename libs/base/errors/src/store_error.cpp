#include "qv/errors/store_error.hpp"

#include <string>
#include <variant>

#include "overloaded.hpp"

namespace qv {

using detail::Overloaded;

StoreError::StoreError(const json::Error& e) : kind(Json{e.message, std::nullopt}) {
  if (e.has_position()) std::get<Json>(kind).position = Json::Position{e.line, e.column};
}

std::string StoreError::text() const {
  return std::visit(
      Overloaded{
          [](const Open& k) { return "the database couldn't be opened: " + k.message; },
          [](const TooNew& k) {
            return "the database is newer (version " + std::to_string(k.found) +
                   ") than this app (version " + std::to_string(k.supported) + "); update Quorvel";
          },
          [](const BackupBeforeUpdate& k) {
            return "couldn't back up the database before updating it: " + k.message;
          },
          [](const NotFound& k) { return k.name + " not found"; },
          [](const Conflict& k) { return k.message; },
          [](const Changed& k) { return "this " + k.name + " changed since it was loaded"; },
          [](const Damaged& k) { return "stored data is damaged (" + k.label + "): " + k.detail; },
          [](const Sql& k) { return "database error: " + k.message; },
          [](const Json& k) {
            std::string t = "couldn't save: " + k.message;
            if (k.position) {
              t += " at line " + std::to_string(k.position->line) + " column " +
                   std::to_string(k.position->column);
            }
            return t;
          },
          [](const File& k) { return "file error: " + k.message; },
          [](const Pack& k) { return k.message; },
      },
      kind);
}

}  // namespace qv
