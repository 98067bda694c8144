#include "qv/thread.hpp"

#include <pthread.h>

#include <utility>

namespace qv {
namespace {

constexpr std::size_t kOsNameMax = 15;

thread_local std::string t_name;

void apply_name(std::string name) {
  pthread_setname_np(pthread_self(), os_thread_name(name).c_str());
  t_name = std::move(name);
}

}  // namespace

std::string os_thread_name(std::string_view name) {
  if (name.size() <= kOsNameMax) return std::string(name);
  std::size_t end = kOsNameMax;
  // Back up over continuation bytes so no character is cut in half.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return std::string(name.substr(0, end));
}

void set_current_thread_name(std::string_view name) { apply_name(std::string(name)); }

std::string current_thread_name() {
  if (!t_name.empty()) return t_name;
  char buf[kOsNameMax + 1] = {};
  if (pthread_getname_np(pthread_self(), buf, sizeof buf) != 0) return {};
  return buf;
}

std::thread spawn_thread(std::string name, std::function<void()> fn) {
  return std::thread([name = std::move(name), fn = std::move(fn)]() mutable {
    apply_name(std::move(name));
    fn();
  });
}

Result<std::thread, std::error_code> try_spawn_thread(std::string name, std::function<void()> fn) {
  try {
    return spawn_thread(std::move(name), std::move(fn));
  } catch (const std::system_error& e) {
    return fail(e.code());
  }
}

}  // namespace qv
