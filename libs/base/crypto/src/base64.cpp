#include <qv/base64.hpp>

#include <array>

namespace qv {
namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using ReverseTable = std::array<std::int8_t, 256>;

constexpr ReverseTable reverse_of(std::string_view alphabet) {
  ReverseTable table{};
  for (auto& v : table) v = -1;
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr ReverseTable kStandardReverse = reverse_of(kStandard);
constexpr ReverseTable kUrlReverse = reverse_of(kUrl);

std::string encode(ByteView bytes, std::string_view alphabet, bool pad) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    out.push_back(alphabet[n >> 18 & 63]);
    out.push_back(alphabet[n >> 12 & 63]);
    out.push_back(alphabet[n >> 6 & 63]);
    out.push_back(alphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return out;
  std::uint32_t n = std::uint32_t{bytes[i]} << 16;
  if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
  out.push_back(alphabet[n >> 18 & 63]);
  out.push_back(alphabet[n >> 12 & 63]);
  if (rest == 2) out.push_back(alphabet[n >> 6 & 63]);
  if (pad) out.append(rest == 1 ? "==" : "=");
  return out;
}

// Decodes unpadded text of a valid length (size % 4 != 1).
Result<Bytes, DecodeError> decode_body(std::string_view text, const ReverseTable& table) {
  Bytes out;
  out.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = table[static_cast<unsigned char>(c)];
    if (v < 0) return fail(c == '=' ? DecodeError::Padding : DecodeError::Character);
    acc = (acc << 6 | static_cast<std::uint32_t>(v)) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  // The bits left over belong to no byte; a canonical encoder leaves them zero.
  if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return fail(DecodeError::TrailingBits);
  return out;
}

}  // namespace

std::string base64_encode(ByteView bytes) { return encode(bytes, kStandard, true); }

std::string base64url_encode(ByteView bytes) { return encode(bytes, kUrl, false); }

Result<Bytes, DecodeError> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return fail(DecodeError::Padding);
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  const std::string_view body = text.substr(0, text.size() - padding);
  // A third "=" would stand for a whole character of padding, which never occurs.
  if (!body.empty() && body.back() == '=') return fail(DecodeError::Padding);
  return decode_body(body, kStandardReverse);
}

Result<Bytes, DecodeError> base64url_decode(std::string_view text) {
  if (text.size() % 4 == 1) return fail(DecodeError::Length);
  return decode_body(text, kUrlReverse);
}

}  // namespace qv
