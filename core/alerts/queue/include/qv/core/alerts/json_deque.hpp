#pragma once
// JSON form of a std::deque: a plain array from front to back, read and written like a
// std::vector.
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "qv/json/codec.hpp"

namespace qv::json {

template <class T>
struct Codec<std::deque<T>> {
  using List = Codec<std::vector<T>>;
  static std::string expected() { return List::expected(); }
  static bool read(TextReader& in, std::deque<T>& out) {
    std::vector<T> items;
    if (!List::read(in, items)) return false;
    out.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, std::deque<T>& out) {
    std::vector<T> items;
    if (!List::read(in, n, items)) return false;
    out.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return true;
  }
  static void write(Writer& w, const std::deque<T>& v) {
    w.begin_array();
    for (const T& e : v) {
      w.element();
      Codec<T>::write(w, e);
    }
    w.end_array();
  }
  static Value to_value(const std::deque<T>& v) {
    Array a;
    a.reserve(v.size());
    for (const T& e : v) a.push_back(Codec<T>::to_value(e));
    return Value(std::move(a));
  }
};

}  // namespace qv::json
