// Creation of objects from a type.
//
// C++ has no run-time description of members or annotations, so only the creation half of this
// helper exists: New builds an object through the constructor that matches the arguments and
// gives none when the type cannot be built that way or its constructor fails.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Quorvel {

class ReflectionHelper {
 public:
  ReflectionHelper() = delete;

  // A new T from the arguments; none for an abstract type, a type without such a constructor,
  // or a constructor that throws. Nothing is logged.
  template <class T, class... Args>
  static std::unique_ptr<T> New(Args&&... args) noexcept {
    if constexpr (std::is_abstract_v<T> || !std::is_constructible_v<T, Args&&...>) {
      return nullptr;
    } else {
      try {
        return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
      } catch (...) {
        return nullptr;
      }
    }
  }
};

}  // namespace Quorvel
