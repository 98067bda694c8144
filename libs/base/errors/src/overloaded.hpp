#pragma once
// Lambdas combined into one visitor for std::visit.

namespace qv::detail {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace qv::detail
