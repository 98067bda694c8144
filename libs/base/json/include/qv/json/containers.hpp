#pragma once
// JSON forms of queue and set members: a std::deque reads and writes as an array in
// queue order; a std::unordered_set of texts as an array of strings in the set's own
// order, a repeated name held once.
#include <deque>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "qv/json/codec.hpp"

namespace qv::json {

template <class T>
struct Codec<std::deque<T>> {
  static std::string expected() { return "a sequence"; }
  static bool read(TextReader& in, std::deque<T>& out) {
    std::vector<T> items;
    if (!Codec<std::vector<T>>::read(in, items)) return false;
    out.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, std::deque<T>& out) {
    std::vector<T> items;
    if (!Codec<std::vector<T>>::read(in, n, items)) return false;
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

template <>
struct Codec<std::unordered_set<std::string>> {
  using Set = std::unordered_set<std::string>;
  static std::string expected() { return "a sequence"; }
  static bool read(TextReader& in, Set& out) {
    std::vector<std::string> items;
    if (!Codec<std::vector<std::string>>::read(in, items)) return false;
    out = Set(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return true;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, Set& out) {
    std::vector<std::string> items;
    if (!Codec<std::vector<std::string>>::read(in, n, items)) return false;
    out = Set(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return true;
  }
  static void write(Writer& w, const Set& v) {
    w.begin_array();
    for (const std::string& e : v) {
      w.element();
      w.string(e);
    }
    w.end_array();
  }
  static Value to_value(const Set& v) {
    Array a;
    a.reserve(v.size());
    for (const std::string& e : v) a.emplace_back(e);
    return Value(std::move(a));
  }
};

}  // namespace qv::json
