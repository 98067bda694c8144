#include <qv/uuid.hpp>

#include <qv/hex.hpp>
#include <qv/sha256.hpp>

#include <time.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>

namespace qv {
namespace {

std::atomic<std::uint64_t> g_uuid_counter{0};

unsigned __int128 wall_ns() {
  timespec ts{};
  if (::clock_gettime(CLOCK_REALTIME, &ts) != 0 || ts.tv_sec < 0) return 0;
  return static_cast<unsigned __int128>(ts.tv_sec) * 1'000'000'000u + static_cast<unsigned>(ts.tv_nsec);
}

}  // namespace

std::string obsws_uuid_for_name(std::string_view name) {
  const Sha256Digest digest = sha256(name);
  const std::string h = hex_encode(ByteView(digest).first(16));
  // Digits 12 and 16 become the version and variant digits of a UUID.
  std::string out;
  out.reserve(36);
  out.append(h, 0, 8).append("-");
  out.append(h, 8, 4).append("-4");
  out.append(h, 13, 3).append("-a");
  out.append(h, 17, 3).append("-");
  out.append(h, 20, 12);
  return out;
}

std::string uuid_from_time(unsigned __int128 unix_ns, std::uint64_t counter) {
  const auto high = static_cast<std::uint64_t>(unix_ns >> 64) ^ counter;
  const auto low = static_cast<std::uint64_t>(unix_ns);
  char text[33];
  std::snprintf(text, sizeof text, "%016" PRIx64 "%016" PRIx64, high, low);
  return text;
}

std::string new_uuid() {
  const unsigned __int128 ns = wall_ns();
  return uuid_from_time(ns, g_uuid_counter.fetch_add(1));
}

}  // namespace qv
