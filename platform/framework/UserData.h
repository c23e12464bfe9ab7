// What callers hand through an asynchronous operation and get back with its result: any value
// (a pointer to the caller, a request record, a text). Compared and unpacked with std::any_cast.
#pragma once

#include <any>

namespace platform {

using UserData = std::any;

// The pointer a UserData holds when it holds a T*, else nullptr.
template <class T>
T* userDataPointer(const UserData& userData) {
  if (const auto* p = std::any_cast<T*>(&userData)) return *p;
  return nullptr;
}

}  // namespace platform
