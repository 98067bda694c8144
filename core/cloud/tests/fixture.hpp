#pragma once
// The bytes of a file in this folder's fixtures.
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace qv::cloud::test {

inline std::string fixture(std::string_view name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + std::string(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace qv::cloud::test
