// Creation of objects from a type, and a scanner of annotated members.
//
// New builds an object through the constructor that matches the arguments and gives none when
// the type cannot be built that way or its constructor fails.
//
// C++ has no run-time description of members or annotations, so a type that wants its members
// scanned describes them once, with their annotations (objects of classes derived from
// Attribute), and registers that description:
//
//   ReflectionHelper::Describe<Settings>()
//       .Field("volume", &Settings::volume, {std::make_shared<SavedAttribute>("Volume")})
//       .StaticField("s_Count", &Settings::s_Count, {std::make_shared<SavedAttribute>("Count")})
//       .Method("Reset", &Settings::Reset, {})
//       .Register();
//
// A description lists the type's own members in the order given, then the public members of
// the base it names (Base<B>()), whose description must be registered first. The scanner walks
// the members of the most derived registered type of an instance (its dynamic type, for a type
// with virtual functions) and finds every annotation of a kind A, derived kinds included.
#pragma once

#include "helpers/PairKeyDictionary.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quorvel {

// The root of every annotation kind.
class Attribute {
 public:
  virtual ~Attribute() = default;
};

enum class MemberKind { Field, Method };

// One described member.
class MemberInfo {
 public:
  MemberInfo(std::string name, MemberKind kind, bool isStatic, bool isPublic,
             std::vector<std::shared_ptr<const Attribute>> attributes)
      : m_Name(std::move(name)),
        m_Kind(kind),
        m_IsStatic(isStatic),
        m_IsPublic(isPublic),
        m_Attributes(std::move(attributes)) {}
  virtual ~MemberInfo() = default;
  const std::string& Name() const { return m_Name; }
  MemberKind Kind() const { return m_Kind; }
  bool IsStatic() const { return m_IsStatic; }
  bool IsPublic() const { return m_IsPublic; }
  const std::vector<std::shared_ptr<const Attribute>>& Attributes() const { return m_Attributes; }

 private:
  std::string m_Name;
  MemberKind m_Kind;
  bool m_IsStatic;
  bool m_IsPublic;
  std::vector<std::shared_ptr<const Attribute>> m_Attributes;
};

// A data member: its value is reached through the instance (none for a static field).
class FieldInfo : public MemberInfo {
 public:
  FieldInfo(std::string name, bool isStatic, bool isPublic, std::vector<std::shared_ptr<const Attribute>> attributes,
            std::type_index valueType, std::function<void*(void*)> address)
      : MemberInfo(std::move(name), MemberKind::Field, isStatic, isPublic, std::move(attributes)),
        m_ValueType(valueType),
        m_Address(std::move(address)) {}
  std::type_index ValueType() const { return m_ValueType; }
  // The field's value in the instance, or none when V is not the field's type.
  template <class V, class I>
  V* Value(I* instance) const {
    if (std::type_index(typeid(V)) != m_ValueType) return nullptr;
    return static_cast<V*>(m_Address(const_cast<void*>(static_cast<const void*>(instance))));
  }

 private:
  std::type_index m_ValueType;
  std::function<void*(void*)> m_Address;
};

// A member function without arguments.
class MethodInfo : public MemberInfo {
 public:
  MethodInfo(std::string name, bool isStatic, bool isPublic, std::vector<std::shared_ptr<const Attribute>> attributes,
             std::function<void(void*)> invoke)
      : MemberInfo(std::move(name), MemberKind::Method, isStatic, isPublic, std::move(attributes)),
        m_Invoke(std::move(invoke)) {}
  template <class I>
  void Invoke(I* instance) const {
    m_Invoke(const_cast<void*>(static_cast<const void*>(instance)));
  }

 private:
  std::function<void(void*)> m_Invoke;
};

// The described members of one type.
struct TypeDescription {
  std::type_index type = std::type_index(typeid(void));
  std::vector<std::shared_ptr<const MemberInfo>> members;
};

struct MemberAttributePair {
  std::shared_ptr<const MemberInfo> member;
  std::shared_ptr<const Attribute> attribute;
};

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

  template <class T>
  class Describer {
   public:
    using Attributes = std::vector<std::shared_ptr<const Attribute>>;

    template <class V>
    Describer& Field(std::string name, V T::*field, Attributes attributes, bool isPublic = true) {
      m_Own.push_back(std::make_shared<FieldInfo>(
          std::move(name), false, isPublic, std::move(attributes), std::type_index(typeid(V)),
          [field](void* instance) -> void* { return &(static_cast<T*>(instance)->*field); }));
      return *this;
    }
    template <class V>
    Describer& StaticField(std::string name, V* field, Attributes attributes, bool isPublic = true) {
      m_Own.push_back(std::make_shared<FieldInfo>(std::move(name), true, isPublic, std::move(attributes),
                                                  std::type_index(typeid(V)),
                                                  [field](void*) -> void* { return field; }));
      return *this;
    }
    Describer& Method(std::string name, void (T::*method)(), Attributes attributes, bool isPublic = true) {
      m_Own.push_back(std::make_shared<MethodInfo>(
          std::move(name), false, isPublic, std::move(attributes),
          [method](void* instance) { (static_cast<T*>(instance)->*method)(); }));
      return *this;
    }
    Describer& StaticMethod(std::string name, void (*method)(), Attributes attributes, bool isPublic = true) {
      m_Own.push_back(std::make_shared<MethodInfo>(std::move(name), true, isPublic, std::move(attributes),
                                                   [method](void*) { method(); }));
      return *this;
    }
    // The public members of B's registered description follow the type's own.
    template <class B>
    Describer& Base() {
      static_assert(std::is_base_of_v<B, T>, "a base must be a base class of the type");
      m_Base = std::type_index(typeid(B));
      return *this;
    }
    // Registers (or replaces) the description; forgets what the scanner cached for the type.
    void Register() {
      TypeDescription description;
      description.type = std::type_index(typeid(T));
      description.members = m_Own;
      if (m_Base) {
        const auto found = Descriptions().find(*m_Base);
        if (found != Descriptions().end())
          for (const auto& member : found->second.members)
            if (member->IsPublic()) description.members.push_back(member);
      }
      Descriptions()[description.type] = std::move(description);
      for (const auto& key : s_ReflectionCache.Keys())
        if (key.First == std::type_index(typeid(T))) s_ReflectionCache.Remove(key.First, key.Second);
    }

   private:
    std::vector<std::shared_ptr<const MemberInfo>> m_Own;
    std::optional<std::type_index> m_Base;
  };

  template <class T>
  static Describer<T> Describe() {
    return Describer<T>();
  }

  // The registered description of a type, or none.
  static const TypeDescription* Description(std::type_index type) {
    const auto found = Descriptions().find(type);
    return found == Descriptions().end() ? nullptr : &found->second;
  }

  // Every (member, annotation) pair of the type for annotations of kind A, in member order; one
  // pair per annotation a member carries. With the cache flag the list is kept for the next scan.
  template <class A>
  static std::vector<MemberAttributePair> GetMemberInfoAndAttributePairs(std::type_index type, bool cache) {
    std::vector<MemberAttributePair> pairs;
    if (s_ReflectionCache.TryGetValue(type, std::type_index(typeid(A)), pairs)) return pairs;
    pairs.reserve(16);
    if (const TypeDescription* description = Description(type)) {
      for (const auto& member : description->members)
        for (const auto& attribute : member->Attributes())
          if (dynamic_cast<const A*>(attribute.get()) != nullptr) pairs.push_back({member, attribute});
    }
    if (cache) s_ReflectionCache.Set(type, std::type_index(typeid(A)), pairs);
    return pairs;
  }

  // Calls the action for each pair in order, the member as M and the annotation as A; a member
  // that is not an M throws std::bad_cast.
  template <class M, class A, class I>
  static void HandleList(I* instance, const std::vector<MemberAttributePair>& pairs,
                         const std::function<void(I*, const M&, const A&)>& action) {
    for (const MemberAttributePair& pair : pairs) {
      const M& member = dynamic_cast<const M&>(*pair.member);
      const A& attribute = dynamic_cast<const A&>(*pair.attribute);
      action(instance, member, attribute);
    }
  }

  // Scans the members of the instance's most derived type for annotations of kind A and calls
  // the action with (instance, member, annotation) for each pair.
  template <class A, class M, class I>
  static void ProcessMemberWithCustomAttribute(I& instance, const std::function<void(I*, const M&, const A&)>& action,
                                               bool cache) {
    const std::type_index type = std::type_index(typeid(instance));
    HandleList<M, A, I>(&instance, GetMemberInfoAndAttributePairs<A>(type, cache), action);
  }

  // Scans the type without caching and calls the action with (no instance, field, annotation);
  // every annotated member must be a field, or std::bad_cast is thrown at the first that is not.
  template <class A>
  static void ProcessStaticFieldWithCustomAttributes(std::type_index type,
                                                     const std::function<void(void*, const FieldInfo&, const A&)>& action) {
    HandleList<FieldInfo, A, void>(nullptr, GetMemberInfoAndAttributePairs<A>(type, false), action);
  }

  // Forgets every cached scan (descriptions stay).
  static void ClearCache() {
    for (const auto& key : s_ReflectionCache.Keys()) s_ReflectionCache.Remove(key.First, key.Second);
  }
  static int CachedCount() { return s_ReflectionCache.Count(); }

 private:
  static std::map<std::type_index, TypeDescription>& Descriptions() {
    static std::map<std::type_index, TypeDescription> descriptions;
    return descriptions;
  }
  static inline PairKeyDictionary<std::type_index, std::type_index, std::vector<MemberAttributePair>> s_ReflectionCache;
};

}  // namespace Quorvel
