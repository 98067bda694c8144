#include <qv/text/clean_name.hpp>

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(CleanName, CountsCharactersAndRefusesControls) {
  struct Case {
    const char* name;
    std::string input;
    bool clean;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"one letter", "a", true},
      {"100 letters", repeat("a", 100), true},
      {"101 letters", repeat("a", 101), false},
      {"100 emoji (400 bytes)", repeat("\xF0\x9F\x98\x80", 100), true},
      {"spaces at the ends", " Main ", true},
      {"no-break space", "\xC2\xA0", true},
      {"tab", "a\tb", false},
      {"line feed", "a\nb", false},
      {"delete", "a\x7F", false},
      {"C1 control", "a\xC2\x85", false},
      {"ill-formed", "a\xFF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_clean_name(c.input), c.clean);
  }
}

}  // namespace
}  // namespace qv
