#pragma once
// Hand-off of a job to the blocking pool of an execution context. Internal to qv::rt.
#include <memory>

namespace boost::asio {
class execution_context;
}

namespace qv::rt::detail {

class BlockingJob {
 public:
  virtual ~BlockingJob() = default;
  // Runs the job on a pool thread.
  virtual void run() = 0;
  // The pool shut down before the job started; it will never run.
  virtual void drop() = 0;
};

// Queues `job` on the blocking pool that belongs to `ctx` (created on first use). Any
// thread. A started job always runs to its end.
void submit_blocking(boost::asio::execution_context& ctx, std::unique_ptr<BlockingJob> job);

}  // namespace qv::rt::detail
