#pragma once
// A small map from text keys to values that iterates in insertion order, for saved documents
// whose member order matters. Lookups are linear; it is meant for a few dozen entries.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

template <class V>
class OrderedMap {
 public:
  using value_type = std::pair<std::string, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    for (const auto& item : items) (*this)[item.first] = item.second;
  }

  // Appends a default value when the key is missing.
  V& operator[](std::string_view key) {
    if (V* found = Find(key)) return *found;
    items_.emplace_back(std::string(key), V{});
    return items_.back().second;
  }
  V* Find(std::string_view key) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const value_type& i) { return i.first == key; });
    return it == items_.end() ? nullptr : &it->second;
  }
  const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // Removing keeps the order of the others.
  bool Erase(std::string_view key) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const value_type& i) { return i.first == key; });
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

 private:
  std::vector<value_type> items_;
};

}  // namespace eng
