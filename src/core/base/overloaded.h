#pragma once

namespace velmora {

// One visitor made of several lambdas, for std::visit: each alternative goes to the lambda that
// takes it.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Spelled out for compilers without deduction for aggregates.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace velmora
