// Cloning for components of a deeper class tree: `class MyForm : public
// scene::CloneableAs<MyForm, FormBase>` copies MyForm by its copy constructor when a template
// is instanced. Copy only design values: pointers into the template's own objects would keep
// pointing at the template, so such references are kept as paths and resolved on the instance.
#pragma once

#include "platform/scene/SceneObject.h"

#include <memory>
#include <type_traits>

namespace platform::scene {

template <class Derived, class Base>
class CloneableAs : public Base {
  static_assert(std::is_base_of_v<Component, Base>);

 public:
  using Base::Base;

  std::unique_ptr<Component> clone() const override {
    auto copy = std::make_unique<Derived>(static_cast<const Derived&>(*this));
    this->copyBaseTo(*copy);
    return copy;
  }

 protected:
  CloneableAs() = default;
  CloneableAs(const CloneableAs&) = default;
};

}  // namespace platform::scene
