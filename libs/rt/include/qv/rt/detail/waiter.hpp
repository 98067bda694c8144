#pragma once
// The parking spot every waiting primitive is built on: one suspended coroutine that a
// primitive keeps in its wait list and wakes from any thread. Internal to qv::rt.
//
// A waiter moves from waiting to either woken (a primitive chose it) or cancelled (its
// coroutine's cancellation slot fired first). A woken waiter whose cancellation arrives
// before it resumes is abandoned: it resumes as cancelled and its owner's pass_on()
// hands what it was given (a permit, a slot) to the next waiter, so nothing is lost.
#include <memory>
#include <type_traits>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace qv::rt::detail {

class Waiter;
using WaiterPtr = std::shared_ptr<Waiter>;

// Chooses the waiter and resumes its coroutine on its own executor (never inline);
// false when it was already chosen or cancelled. Any thread; owners call it under
// their lock, so a cancelled waiter is simply skipped.
bool wake(const WaiterPtr& waiter);

// Wakes every waiter of `list` that is still waiting, and empties it. Any thread.
void wake_all(std::vector<WaiterPtr>& list);

// The primitive side of a wait.
class WaitOwner {
 public:
  virtual ~WaitOwner() = default;
  // Takes a cancelled waiter off the owner's list. Called once, under no lock of ours.
  virtual void withdraw(const Waiter* waiter) = 0;
  // Gives on what an abandoned waiter was woken for.
  virtual void pass_on() {}
};

// A non-owning reference to the enlist step of a wait, called once during suspend().
class EnlistRef {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cv_t<F>, EnlistRef>)
  EnlistRef(F& f)  // NOLINT: implicit by design
      : obj_(&f), call_([](void* o, const WaiterPtr& w) { return (*static_cast<F*>(o))(w); }) {}
  bool operator()(const WaiterPtr& w) const { return call_(obj_, w); }

 private:
  void* obj_;
  bool (*call_)(void*, const WaiterPtr&);
};

// Suspends the calling coroutine. `enlist` runs once with the new waiter and returns
// false when there is nothing to wait for (the coroutine then resumes through its
// executor), true after putting the waiter on the owner's list. Resumes with true when
// woken, false when cancelled. `owner` may be null when nothing can withdraw.
[[nodiscard]] boost::asio::awaitable<bool> suspend(EnlistRef enlist,
                                                   std::shared_ptr<WaitOwner> owner);

// Whether a wait that could finish at once may skip suspend(). Every so often it says
// no, so a task that always finds data ready still lets others run.
[[nodiscard]] bool may_skip_suspend();

// A shared_ptr that does not own `p`, for owners whose lifetime is the caller's.
template <class T>
std::shared_ptr<WaitOwner> borrowed_owner(T* p) {
  return std::shared_ptr<WaitOwner>(std::shared_ptr<void>(), p);
}

}  // namespace qv::rt::detail
