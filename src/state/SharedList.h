// Shared list and dictionary handles used by the records: copying a record copies the handle, not the
// elements, so a record and its copies see the same list (the game relies on this for tower lists).
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// A list (or array) member of a record. Null means "no list yet" (not loaded / never created).
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

/// A dictionary member. Ordered by key so any walk over it is the same on every run; `std::less<>`
/// lets callers look up with a string_view without building a string.
template <class K, class V>
using SharedDict = std::shared_ptr<std::map<K, V, std::less<>>>;

/// A new, empty list.
template <class T>
SharedList<T> MakeSharedList() {
    return std::make_shared<std::vector<T>>();
}

/// A new list holding `items` in order.
template <class T>
SharedList<T> MakeSharedList(std::initializer_list<T> items) {
    return std::make_shared<std::vector<T>>(items);
}

/// A new list taking over `items`.
template <class T>
SharedList<T> MakeSharedList(std::vector<T> items) {
    return std::make_shared<std::vector<T>>(std::move(items));
}

/// A new, empty dictionary.
template <class K, class V>
SharedDict<K, V> MakeSharedDict() {
    return std::make_shared<std::map<K, V, std::less<>>>();
}
