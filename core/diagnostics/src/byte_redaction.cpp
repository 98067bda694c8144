#include "qv/core/diagnostics/byte_redaction.hpp"

#include <cstdint>
#include <optional>

#include "qv/core/diagnostics/redaction.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/utf8.hpp"

namespace qv::diagnostics {
namespace {

constexpr std::size_t kMinScannedRun = 6;  // runs of 5 bytes or fewer are never scanned
constexpr std::size_t kMaxWideUnitsInRow = 64;

std::uint8_t at(const std::string& b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

bool is_text_byte(std::uint8_t c) { return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0x7E); }

std::vector<char16_t> utf16_units(std::string_view text) {
  std::vector<char16_t> units;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto d = decode_char(text, i);
    i += d.size;
    const char32_t c = d.value;
    if (c >= 0x10000) {
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  return units;
}

char16_t unit_at(const std::string& b, std::size_t offset) {
  return static_cast<char16_t>(at(b, offset) | (at(b, offset + 1) << 8));
}

void put_asterisk(std::string& b, std::size_t offset) {
  b[offset] = '*';
  b[offset + 1] = '\0';
}

std::uint8_t ascii_fold(std::uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<std::uint8_t>(c + 32) : c; }

bool matches_case_form(const std::string& b, std::size_t offset, const std::vector<char16_t>& form) {
  for (std::size_t k = 0; k < form.size(); ++k) {
    const char16_t u = unit_at(b, offset + 2 * k);
    const char16_t f = form[k];
    if ((u >> 8) == 0 && (f >> 8) == 0) {
      if (ascii_fold(static_cast<std::uint8_t>(u)) != ascii_fold(static_cast<std::uint8_t>(f))) return false;
    } else if (u != f) {
      return false;
    }
  }
  return true;
}

void mask_utf8_occurrences(std::string& b, std::string_view value) {
  for (auto pos = b.find(value); pos != std::string::npos; pos = b.find(value, pos + value.size())) {
    b.replace(pos, value.size(), value.size(), '*');
  }
}

// The length of the complete shortest-form UTF-8 character for U+00A0 or above at `i`, or 0.
std::size_t wide_text_char(const std::string& b, std::size_t i) {
  if (at(b, i) < 0xC2) return 0;
  const auto d = decode_char(b, i);
  return (d.valid && d.size >= 2 && d.value >= 0xA0) ? d.size : 0;
}

void scan_utf8_runs(std::string& b, const std::vector<std::string>& known, const std::vector<std::string>& users) {
  std::size_t i = 0;
  while (i < b.size()) {
    const auto start = i;
    while (i < b.size()) {
      if (is_text_byte(at(b, i))) {
        ++i;
      } else if (const auto n = wide_text_char(b, i); n > 0) {
        i += n;
      } else {
        break;
      }
    }
    if (i == start) {
      ++i;
      continue;
    }
    if (i - start < kMinScannedRun) continue;
    const std::string run = b.substr(start, i - start);
    for (const auto& s : find_secret_spans(run, known, users)) {
      for (auto k = s.start; k < s.end && k < run.size(); ++k) {
        if (run[k] != '\r' && run[k] != '\n') b[start + k] = '*';
      }
    }
  }
}

bool is_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }
bool is_high_surrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A unit that may start a run: Latin-1 text.
bool is_narrow_unit(char16_t u) { return (u >> 8) == 0 && (is_text_byte(static_cast<std::uint8_t>(u)) || u >= 0xA0); }

// A unit above Latin-1 that may continue a run.
bool is_wide_unit(char16_t u) { return (u >> 8) != 0 && !is_surrogate(u) && !(u >= 0xE000 && u <= 0xF8FF); }

void scan_utf16_runs(std::string& b, std::size_t base, const std::vector<std::string>& known,
                     const std::vector<std::string>& users) {
  if (b.size() < base + 2) return;
  const std::size_t units = (b.size() - base) / 2;
  const auto off = [&](std::size_t unit) { return base + 2 * unit; };
  const auto pair_at = [&](std::size_t u) {
    return u + 1 < units && is_high_surrogate(unit_at(b, off(u))) && is_low_surrogate(unit_at(b, off(u + 1)));
  };
  std::size_t u = 0;
  while (u < units) {
    if (!is_narrow_unit(unit_at(b, off(u)))) {
      u += pair_at(u) ? 2 : 1;
      continue;
    }
    // Collect the run as UTF-8, remembering the units each byte came from.
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> origin;
    std::size_t end = u;
    std::size_t wide_in_row = 0;
    while (end < units) {
      const char16_t c = unit_at(b, off(end));
      std::size_t taken = 0;
      char32_t value = 0;
      if (is_narrow_unit(c)) {
        wide_in_row = 0;
        taken = 1;
        value = c;
      } else if (is_wide_unit(c) || pair_at(end)) {
        taken = is_wide_unit(c) ? 1 : 2;
        if (wide_in_row + taken > kMaxWideUnitsInRow) break;
        wide_in_row += taken;
        value = taken == 1 ? c
                           : 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                                 (static_cast<char32_t>(unit_at(b, off(end + 1))) - 0xDC00);
      } else {
        break;
      }
      const auto before = text.size();
      append_utf8(text, value);
      for (auto k = before; k < text.size(); ++k) origin.emplace_back(end, end + taken - 1);
      end += taken;
    }
    if (text.size() >= kMinScannedRun) {
      for (const auto& s : find_secret_spans(text, known, users)) {
        if (s.start >= s.end || s.end > text.size()) continue;
        for (auto k = origin[s.start].first; k <= origin[s.end - 1].second; ++k) {
          const char16_t c = unit_at(b, off(k));
          if (c != '\r' && c != '\n') put_asterisk(b, off(k));
        }
      }
    }
    u = end;
  }
}

}  // namespace

void mask_utf16_occurrences(std::string& buffer, std::string_view value) {
  const auto exact = utf16_units(value);
  if (exact.empty()) return;
  std::vector<std::vector<char16_t>> folded;
  for (const auto& form : {utf16_units(to_lower(value)), utf16_units(to_upper(value))}) {
    if (form.size() == exact.size()) folded.push_back(form);
  }
  const std::size_t len = exact.size() * 2;
  std::size_t i = 0;
  while (i + len <= buffer.size()) {
    bool match = true;
    for (std::size_t k = 0; k < exact.size() && match; ++k) match = unit_at(buffer, i + 2 * k) == exact[k];
    for (const auto& form : folded) {
      if (match) break;
      match = matches_case_form(buffer, i, form);
    }
    if (!match) {
      ++i;
      continue;
    }
    for (std::size_t k = 0; k < exact.size(); ++k) put_asterisk(buffer, i + 2 * k);
    i += len;
  }
}

void redact_bytes(std::string& buffer, const std::vector<std::string>& known_secrets,
                  const std::vector<std::string>& user_names) {
  for (const auto& secret : known_secrets) {
    if (secret.size() < 4) continue;
    mask_utf8_occurrences(buffer, secret);
    mask_utf16_occurrences(buffer, secret);
  }
  for (const auto& name : user_names) {
    if (name.size() < 3) continue;
    mask_utf8_occurrences(buffer, name);
    mask_utf16_occurrences(buffer, name);
  }
  scan_utf8_runs(buffer, known_secrets, user_names);
  scan_utf16_runs(buffer, 0, known_secrets, user_names);
  scan_utf16_runs(buffer, 1, known_secrets, user_names);
}

}  // namespace qv::diagnostics
