#pragma once
// One call on the Studio library of scene collections and profiles. A plain value; any thread.
#include <string>
#include <variant>

#include "qv/json/value.hpp"

namespace qv::engine {

struct LibraryRequest {
  struct List {
    friend bool operator==(const List&, const List&) = default;
  };
  struct Create {
    std::string name;
    bool copy = false;
    friend bool operator==(const Create&, const Create&) = default;
  };
  struct Switch {
    std::string id;
    friend bool operator==(const Switch&, const Switch&) = default;
  };
  struct Rename {
    std::string id;
    std::string name;
    friend bool operator==(const Rename&, const Rename&) = default;
  };
  struct Delete {
    std::string id;
    friend bool operator==(const Delete&, const Delete&) = default;
  };
  struct Export {
    std::string id;
    friend bool operator==(const Export&, const Export&) = default;
  };
  struct Import {
    std::string name;
    json::Value doc;
    friend bool operator==(const Import&, const Import&) = default;
  };
  using Kind = std::variant<List, Create, Switch, Rename, Delete, Export, Import>;

  Kind kind;

  friend bool operator==(const LibraryRequest&, const LibraryRequest&) = default;
};

}  // namespace qv::engine
