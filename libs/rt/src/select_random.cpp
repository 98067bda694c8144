#include <cstdint>
#include <random>

#include "qv/rt/select_random.hpp"

namespace qv::rt::detail {

void shuffle_order(std::size_t* first, std::size_t n) {
  thread_local std::minstd_rand gen{std::random_device{}()};
  std::shuffle(first, first + n, gen);
}

}  // namespace qv::rt::detail
