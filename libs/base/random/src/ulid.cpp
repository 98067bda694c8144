#include <qv/ulid.hpp>

#include <qv/os_random.hpp>

#include <qv/time.hpp>

namespace qv {
namespace {

constexpr char kUpper[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr char kLower[] = "0123456789abcdefghjkmnpqrstvwxyz";
constexpr std::int64_t kMaxMs = (std::int64_t{1} << 48) - 1;

std::int64_t wall_ms() { return now_ms(); }

}  // namespace

std::string ulid_text(std::int64_t unix_ms, const std::array<std::uint8_t, 10>& random, LetterCase letters) {
  const std::int64_t ms = unix_ms < 0 ? 0 : (unix_ms > kMaxMs ? kMaxMs : unix_ms);
  unsigned __int128 value = static_cast<std::uint64_t>(ms);
  for (std::uint8_t b : random) value = value << 8 | b;
  const char* alphabet = letters == LetterCase::Upper ? kUpper : kLower;
  // 26 characters of 5 bits hold 130 bits; the first carries only the top 3.
  std::string text(26, '0');
  for (int i = 25; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = alphabet[static_cast<unsigned>(value & 31)];
    value >>= 5;
  }
  return text;
}

std::string new_ulid_at(std::int64_t unix_ms, LetterCase letters) {
  std::array<std::uint8_t, 10> random{};
  fill_os_random(random);
  return ulid_text(unix_ms, random, letters);
}

std::string new_ulid(LetterCase letters) { return new_ulid_at(wall_ms(), letters); }

}  // namespace qv
