#include "qv/engine/cloud/account_relay.hpp"

#include <utility>

#ifndef QV_DOWNLOAD_PAGE
#define QV_DOWNLOAD_PAGE "https://quorvel.app/download"
#endif

namespace qv::engine {
namespace {

class NoAccountRelay final : public AccountRelay {
 public:
  boost::asio::awaitable<Result<json::Value, EngineError>> request(std::string, std::string,
                                                                   std::optional<json::Value>,
                                                                   std::string) override {
    co_return fail(EngineError(ApiError::new_(
        503, "no_relay", "This build of Quorvel has no relay set up, so it can't sign in to an account.",
        std::string("Use the official Quorvel build from ") + QV_DOWNLOAD_PAGE + ".")));
  }
};

}  // namespace

std::shared_ptr<AccountRelay> no_account_relay() { return std::make_shared<NoAccountRelay>(); }

}  // namespace qv::engine
