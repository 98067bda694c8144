#pragma once
// The error every engine operation returns: ten kinds, each with a fixed text form.
// Store, connector and API errors convert into it implicitly, so QV_TRY passes them on.
// A plain value; any thread.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "qv/errors/api_error.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/errors/store_error.hpp"

namespace qv {

struct EngineError {
  // Not available at the moment.
  struct Unavailable {
    std::string message;
    friend bool operator==(const Unavailable&, const Unavailable&) = default;
  };
  // Bad input from the caller.
  struct Invalid {
    std::string message;
    friend bool operator==(const Invalid&, const Invalid&) = default;
  };
  struct Conflict {
    std::string message;
    friend bool operator==(const Conflict&, const Conflict&) = default;
  };
  struct RateLimited {
    std::string message;
    friend bool operator==(const RateLimited&, const RateLimited&) = default;
  };
  // A fixed noun such as "design".
  struct NotFound {
    std::string what;
    friend bool operator==(const NotFound&, const NotFound&) = default;
  };
  // Not found, with its own code, message and hint (the hint always present).
  struct Missing {
    std::string_view code;
    std::string message;
    std::string hint;
    friend bool operator==(const Missing&, const Missing&) = default;
  };
  // A complete answer made by the engine, passed on as it is.
  struct Api {
    ApiError error;
    friend bool operator==(const Api&, const Api&) = default;
  };
  struct Platform {
    ConnectorError error;
    friend bool operator==(const Platform&, const Platform&) = default;
  };
  struct Store {
    StoreError error;
    friend bool operator==(const Store&, const Store&) = default;
  };
  // A fault of the program; its text is logged, never shown.
  struct Internal {
    std::string message;
    friend bool operator==(const Internal&, const Internal&) = default;
  };
  // Another name the same kind goes by.
  using NotFoundDetail = Missing;

  using Kind = std::variant<Unavailable, Invalid, Conflict, RateLimited, NotFound, Missing, Api,
                            Platform, Store, Internal>;

  Kind kind;

  template <class K>
    requires(!std::is_same_v<std::remove_cvref_t<K>, EngineError> &&
             std::is_constructible_v<Kind, K &&>)
  EngineError(K&& k) : kind(std::forward<K>(k)) {}  // NOLINT(google-explicit-constructor)
  EngineError(ApiError e) : kind(Api{std::move(e)}) {}               // NOLINT
  EngineError(ConnectorError e) : kind(Platform{std::move(e)}) {}    // NOLINT
  EngineError(StoreError e) : kind(Store{std::move(e)}) {}           // NOLINT

  // "design not found", "internal error: …", or the carried message or error's text.
  [[nodiscard]] std::string text() const;

  friend bool operator==(const EngineError&, const EngineError&) = default;
};

}  // namespace qv
