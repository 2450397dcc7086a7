// Content fields of components and records: how each field type is read from JSON and copied by Instantiate.
// Include in the .cpp that defines a component (ENGINE_DEFINE_COMPONENT); headers use ComponentMacros.h only.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/content/ReadContext.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

using Json = nlohmann::json;

// Names of an enum's values for content (numbers are accepted too). Specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

// Use this at global or engine scope, after E is declared and before any code that reads a field
// of type E, because NamedEnum is decided by whether this specialisation exists. The names are
// kept as string_view, so pass string literals, which outlive the table. Values are int, so an
// enum class member needs a cast; a typical use is ENGINE_ENUM_NAMES(Mode, {"Off", 0}, {"On", 1}).
#define ENGINE_ENUM_NAMES(E, ...)                                              \
  template <>                                                                  \
  struct engine::EnumNames<E> {                                                \
    static const std::vector<std::pair<std::string_view, int>>& Get() {        \
      static const std::vector<std::pair<std::string_view, int>> v{__VA_ARGS__}; \
      return v;                                                                \
    }                                                                          \
  };

// Without the Object test, a component used directly as a field type would match the record
// FieldTraits and be copied by assignment. Objects are reached through Ref fields instead.
template <class T>
concept Record = requires(FieldList<T>& f) { T::DeclareFields(f); } && !std::is_base_of_v<Object, T>;
// EnumNames has no general definition, so this is false for an enum without ENGINE_ENUM_NAMES, and
// such an enum is then read by number alone.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Get(); };

namespace content_detail {
// A finite number that a float holds; anything else (1e39, overflowing to infinity) is a content error.
float Number(const Json& j, ReadContext& c);
// Whether n fits in T without wrapping. For unsigned T the sign is tested first, since casting -1
// to uint64_t would give a huge positive number. For int8_t, -128 passes and -129 does not.
template <class T>
bool InRange(std::int64_t n) {
  if constexpr (std::is_unsigned_v<T>) {
    return n >= 0 && static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  } else {
    return n >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           n <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
  }
}
// Callers index the result up to minCount - 1 without looking at its size, so a list with too few
// numbers must end in c.Fail and not in a short vector.
std::vector<float> Numbers(const Json& j, ReadContext& c, size_t minCount, size_t maxCount);
// Binds a reference target once the tree is built: the object itself, its transform or one of its components.
GameObject* DeferredTarget(const Json& j, ReadContext& c, std::string& ref);
}  // namespace content_detail

// Read(json, value, ctx) and Copy(dst, src, remap) for every field type.
template <class T, class = void>
struct FieldTraits {
  // The condition depends on T, so it fires when a field of an unsupported type is instantiated
  // and not merely because the header is included.
  static_assert(sizeof(T) == 0, "this field type cannot be read from content");
};

// Lists and FieldList entries come back through ReadValue and CopyValue for what they hold, so a
// list of records with Ref fields finds the right traits at each level of nesting.
template <class T>
void ReadValue(const Json& j, T& v, ReadContext& c) { FieldTraits<T>::Read(j, v, c); }
template <class T>
void CopyValue(T& dst, const T& src, const RemapTable& r) { FieldTraits<T>::Copy(dst, src, r); }

// The remap table is ignored here, so this base suits types that hold no Ref. A type with
// references inside needs a Copy of its own, or the copy would go on pointing into the source
// tree.
template <class T>
struct PlainCopy {
  static void Copy(T& d, const T& s, const RemapTable&) { d = s; }
};

template <>
struct FieldTraits<bool> : PlainCopy<bool> {
  static void Read(const Json& j, bool& v, ReadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false");
    v = j.get<bool>();
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
  static void Read(const Json& j, T& v, ReadContext& c) {
    // This runs for integer fields as well, so whatever Number refuses never reaches the tests
    // below. For float and double fields it is purely a check: the value is read again as a
    // double, which keeps digits of a double field that f has lost.
    float f = content_detail::Number(j, c);
    if constexpr (std::is_integral_v<T>) {
      // The JSON library stores 3.0 as a floating-point number, so an integer field refuses it
      // although its value is whole.
      if (!j.is_number_integer() && !j.is_number_unsigned()) c.Fail("expected a whole number");
      // Out of range would wrap (4294967316 read as 20): refused instead.
      const bool fits = j.is_number_unsigned()
                            ? j.template get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                            : content_detail::InRange<T>(j.template get<std::int64_t>());
      // The parser stores non-negative numbers as unsigned; they are compared as uint64_t so that
      // one above the int64_t maximum cannot turn negative. Negative numbers go through InRange.
      // For a uint8_t field, 300 fails 300 <= 255 and -1 fails n >= 0, so both are refused.
      if (!fits)
        c.Fail("a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max()) + " expected, not " + j.dump());
      v = j.template get<T>();
    } else {
      v = static_cast<T>(j.template get<double>());
      (void)f;
    }
  }
};

template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
  static void Read(const Json& j, std::string& v, ReadContext& c) {
    if (!j.is_string()) c.Fail("expected a text");
    v = j.get<std::string>();
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
  static void Read(const Json& j, E& v, ReadContext& c) {
    if (j.is_number_integer()) {
      const auto n = j.get<std::int64_t>();
      // A named enum takes just the numbers in its table, a plain one whatever its underlying type
      // can hold: over uint8_t, 255 is accepted and 256 refused. Fail throws, so neither branch
      // runs on into the text case.
      if constexpr (NamedEnum<E>) {
        for (auto& [name, value] : EnumNames<E>::Get())
          if (static_cast<std::int64_t>(value) == n) {
            v = static_cast<E>(value);
            return;
          }
        c.Fail("unknown value " + std::to_string(n));
      } else {
        if (!content_detail::InRange<std::underlying_type_t<E>>(n)) c.Fail("unknown value " + std::to_string(n));
        v = static_cast<E>(n);
        return;
      }
    }
    // Names must match exactly, case included. For an enum without names this block is compiled
    // out, so a text ends at the last Fail.
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        for (auto& [name, value] : EnumNames<E>::Get())
          if (name == j.get<std::string>()) {
            v = static_cast<E>(value);
            return;
          }
        c.Fail("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    c.Fail("expected an enum value");
  }
};

template <>
struct FieldTraits<Vector2> : PlainCopy<Vector2> {
  static void Read(const Json& j, Vector2& v, ReadContext& c) {
    auto n = content_detail::Numbers(j, c, 2, 2);
    v = {n[0], n[1]};
  }
};
template <>
struct FieldTraits<Vector3> : PlainCopy<Vector3> {
  static void Read(const Json& j, Vector3& v, ReadContext& c) {
    auto n = content_detail::Numbers(j, c, 3, 3);
    v = {n[0], n[1], n[2]};
  }
};
template <>
struct FieldTraits<Vector4> : PlainCopy<Vector4> {
  static void Read(const Json& j, Vector4& v, ReadContext& c) {
    auto n = content_detail::Numbers(j, c, 4, 4);
    v = {n[0], n[1], n[2], n[3]};
  }
};
// Euler degrees [x, y, z].
template <>
struct FieldTraits<Quaternion> : PlainCopy<Quaternion> {
  static void Read(const Json& j, Quaternion& v, ReadContext& c) {
    auto n = content_detail::Numbers(j, c, 3, 3);
    v = Quaternion::Euler(n[0], n[1], n[2]);
  }
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
  static void Read(const Json& j, Color& v, ReadContext& c);
};
template <>
struct FieldTraits<Rect> : PlainCopy<Rect> {
  static void Read(const Json& j, Rect& v, ReadContext& c) {
    auto n = content_detail::Numbers(j, c, 4, 4);
    v = Rect(n[0], n[1], n[2], n[3]);
  }
};
template <>
struct FieldTraits<Bounds> : PlainCopy<Bounds> {
  static void Read(const Json& j, Bounds& v, ReadContext& c);
};
// [[time, value], [time, value, inTangent, outTangent], ...]
template <>
struct FieldTraits<AnimationCurve> : PlainCopy<AnimationCurve> {
  static void Read(const Json& j, AnimationCurve& v, ReadContext& c);
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& v, ReadContext& c) {
    if (!j.is_array()) c.Fail("expected a list");
    v.clear();
    // The list gets its full size before any element is read, because a Ref element defers a
    // pointer to itself; growing the vector later would move the elements and leave that pointer
    // dangling. The clear before it makes elements start from their defaults, so old contents
    // never show through in fields the JSON leaves out.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // The scope needs a name: an unnamed one would be destroyed at the end of this statement,
      // and errors in the element would lose their index.
      auto s = c.Enter(i);
      ReadValue(j[i], v[i], c);
    }
  }
  // Copies element by element and not with d = s, so that references inside the elements go
  // through the remap table.
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const RemapTable& r) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) CopyValue(d[i], s[i], r);
  }
};

// References: "@Child/Path", "@@/Root/Path", "asset:prefabs/x" or null. The target is the object, its transform,
// or its first component of the field's type.
template <class T>
struct FieldTraits<Ref<T>> {
  // Reading happens in two steps: the field is cleared and its text checked now, and the target is
  // looked up when ResolveDeferred runs. Until then the field is empty, even if the text names an
  // existing object.
  static void Read(const Json& j, Ref<T>& v, ReadContext& c) {
    v.Reset();
    if (j.is_null()) return;
    if (!j.is_string()) c.Fail("expected a reference text or null");
    std::string ref = j.get<std::string>();
    Ref<T>* slot = &v;
    // The closure keeps the address of the field and a reference to the context, so both must stay
    // alive and in place until ResolveDeferred has run. ResolveObject returns an object or throws,
    // which is why go is used without a null check.
    c.Defer([slot, ref, &c] {
      GameObject* go = c.ResolveObject(ref);
      T* target = nullptr;
      if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        target = go;
      } else {
        target = go->GetComponent<T>();
      }
      if (!target) c.Fail("\"" + ref + "\" has no component of the field's type");
      slot->Reset(target);
    });
  }
  // Points the copy at whatever the remap table gives for the source's target. An empty source
  // empties the destination, so an earlier target does not survive the copy.
  static void Copy(Ref<T>& d, const Ref<T>& s, const RemapTable& r) {
    T* p = s.get();
    if (!p) {
      d.Reset();
      return;
    }
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = p;
    } else {
      // T may be an interface that does not derive from Object. The table works on Object
      // pointers, so the pointer is cast across to Object for the lookup and back to T afterwards.
      o = dynamic_cast<const Object*>(p);
    }
    Object* mapped = r.Map(o);
    if constexpr (std::is_base_of_v<Object, T>) {
      // This cast is unchecked, so the table must map an object to one that is also a T.
      d.Reset(static_cast<T*>(mapped));
    } else {
      d.Reset(dynamic_cast<T*>(mapped));
    }
  }
};

// A list of named fields of T, with read and copy for each; bindable methods for components.
template <class T>
class FieldList {
 public:
  // Fields of different types share one Entry type: the member pointer is stored untyped, and read
  // and copy, made together with it in Field, know its real type. They are plain function pointers
  // that capture nothing, so the member pointer has to be passed in with each call.
  struct Entry {
    std::string name;
    void (*read)(const void* member, T& obj, const Json& j, ReadContext& c);
    void (*copy)(const void* member, T& dst, const T& src, const RemapTable& r);
    // Shared so that copies of an Entry, such as those MakeType captures, keep the member pointer
    // alive after the FieldList is gone.
    std::shared_ptr<void> member;  // the member pointer, typed by the functions above
  };

  // Owner may be a base class of T, so a type can list members it inherits. Returns the list
  // itself so that declarations can be chained.
  template <class Owner, class M>
  FieldList& Field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    using P = M Owner::*;
    Entry e;
    e.name = std::move(name);
    e.member = std::make_shared<P>(member);
    e.read = [](const void* mp, T& o, const Json& j, ReadContext& c) {
      ReadValue(j, o.*(*static_cast<const P*>(mp)), c);
    };
    e.copy = [](const void* mp, T& d, const T& s, const RemapTable& r) {
      P p = *static_cast<const P*>(mp);
      CopyValue(d.*p, s.*p, r);
    };
    entries_.push_back(std::move(e));
    return *this;
  }

  // A method that content can bind to events: void(), void(bool|int|float|std::string|GameObject*).
  template <class Owner, class... A>
  FieldList& Method(std::string name, void (Owner::*fn)(A...));

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<MethodInfo>& methods() { return methods_; }

  // Walks the keys of the JSON and not the declared fields, so a field missing from the JSON keeps
  // the value obj already has. An unknown key is an error when strict is set and is passed over
  // otherwise.
  void Read(T& obj, const Json& j, ReadContext& c, bool strict) const {
    if (!j.is_object()) c.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Entry* e = Find(it.key());
      if (!e) {
        if (strict) {
          auto s = c.Enter(it.key());
          c.Fail("unknown field \"" + it.key() + "\"");
        }
        continue;
      }
      auto s = c.Enter(it.key());
      e->read(e->member.get(), obj, it.value(), c);
    }
  }
  // Linear search in declaration order; if a name is declared twice, JSON reaches the first entry.
  // Null means the name is not declared.
  [[nodiscard]] const Entry* Find(std::string_view n) const {
    for (auto& e : entries_)
      if (e.name == n) return &e;
    return nullptr;
  }

 private:
  std::vector<Entry> entries_;
  std::vector<MethodInfo> methods_;
};

namespace content_detail {
// Picks the kind from the parameter type without const and reference, so const std::string& counts
// as String. bool is tested first because it is an integral type too and would otherwise become
// Int.
template <class A>
constexpr MethodInfo::Arg ArgKind() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return MethodInfo::Arg::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return MethodInfo::Arg::Int;
  else if constexpr (std::is_floating_point_v<D>) return MethodInfo::Arg::Float;
  else if constexpr (std::is_same_v<D, std::string>) return MethodInfo::Arg::String;
  else if constexpr (std::is_same_v<D, GameObject*>) return MethodInfo::Arg::Object;
  else static_assert(sizeof(A) == 0, "unsupported method argument");
}
// The counterpart of ArgKind; both must sort types the same way, or a method would read a member
// of MethodArg that was not filled for it. An object that is not a GameObject arrives as null, so
// bound methods must expect that.
template <class A>
std::decay_t<A> ArgValue(const MethodArg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return a.b;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return static_cast<D>(a.i);
  else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(a.f);
  else if constexpr (std::is_same_v<D, std::string>) return a.s;
  else return dynamic_cast<GameObject*>(a.object.get());
}
}  // namespace content_detail

template <class T>
template <class Owner, class... A>
FieldList<T>& FieldList<T>::Method(std::string name, void (Owner::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1, "bindable methods take at most one argument");
  MethodInfo m;
  m.name = std::move(name);
  if constexpr (sizeof...(A) == 1) {
    m.arg = content_detail::ArgKind<A...>();
    // The cast to T is unchecked: call must be given an object of the type whose list declared the
    // method. The argument is returned by value and lives until the method returns, so a const
    // reference parameter is fine.
    m.call = [fn](Object& o, const MethodArg& a) { (static_cast<T&>(o).*fn)(content_detail::ArgValue<A...>(a)); };
  } else {
    m.call = [fn](Object& o, const MethodArg&) { (static_cast<T&>(o).*fn)(); };
  }
  methods_.push_back(std::move(m));
  return *this;
}

// Plain records: a JSON object of their declared fields.
template <Record R>
struct FieldTraits<R> {
  // Built on first use and then shared by all reads and copies of R.
  static const FieldList<R>& List() {
    static const FieldList<R> list = [] {
      FieldList<R> l;
      R::DeclareFields(l);
      return l;
    }();
    return list;
  }
  static void Read(const Json& j, R& v, ReadContext& c) { List().Read(v, j, c, true); }
  // The assignment carries over members that DeclareFields does not list. It also leaves Ref
  // fields pointing at the source's targets, so the declared fields are copied again through the
  // remap table; the order matters.
  static void Copy(R& d, const R& s, const RemapTable& r) {
    d = s;
    for (auto& e : List().entries()) e.copy(e.member.get(), d, s, r);
  }
};

// Content bindings: [{"target": "@@/HUD", "component": "UIManager", "method": "OnTapToStart", "arg": 1}].
namespace content_detail {
void ReadBindings(const Json& j, std::vector<EventBinding>& out, ReadContext& c);
void CopyBindings(std::vector<EventBinding>& d, const std::vector<EventBinding>& s, const RemapTable& r);
}  // namespace content_detail

template <class... A>
struct FieldTraits<SceneEvent<A...>> {
  static void Read(const Json& j, SceneEvent<A...>& v, ReadContext& c) {
    content_detail::ReadBindings(j, v.bindings, c);
  }
  static void Copy(SceneEvent<A...>& d, const SceneEvent<A...>& s, const RemapTable& r) {
    content_detail::CopyBindings(d.bindings, s.bindings, r);
  }
};

namespace content_detail {
std::string TypeName(const char* written);  // drops a leading "engine::"
// The bool result gives ENGINE_DEFINE_COMPONENT something to initialise a static with, which makes
// registration run during static initialisation.
bool RegisterType(const ComponentType* t);

// Asking for the base's StaticType builds that type if it does not exist yet, so the order in
// which .cpp files are initialised does not matter. A type without a registered Super ends the
// chain with null.
template <class T>
const ComponentType* BaseType() {
  if constexpr (requires { T::Super::StaticType(); }) return T::Super::StaticType();
  else return nullptr;
}

template <class T>
ComponentType* MakeType(const char* written) {
  auto* t = new ComponentType;  // lives for the program, like the type itself
  t->name = TypeName(written);
  t->base = BaseType<T>();
  // An abstract type, or one without a default constructor, gets no create function but is still
  // described, so it can serve as a base.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    t->create = [] { return std::unique_ptr<Component>(new T()); };
  FieldList<T> list;
  T::DeclareFields(list);
  for (auto& e : list.entries()) {
    FieldInfo fi;
    fi.name = e.name;
    // Captures the Entry by value because list ends with this function. The casts are unchecked,
    // so callers must pass objects of type T.
    fi.copy = [e](Object& d, const Object& s, const RemapTable& r) {
      e.copy(e.member.get(), static_cast<T&>(d), static_cast<const T&>(s), r);
    };
    fi.read = [e](Object& o, const Json& j, ReadContext& c) { e.read(e.member.get(), static_cast<T&>(o), j, c); };
    t->fields.push_back(std::move(fi));
  }
  t->methods = std::move(list.methods());
  return t;
}
}  // namespace content_detail

}  // namespace engine

// Defines the registered type of a component declared with ENGINE_COMPONENT and opens its field list:
//   ENGINE_DEFINE_COMPONENT(Spinner) { f.Field("speed", &Spinner::speed).Method("Reverse", &Spinner::Reverse); }
#define ENGINE_DEFINE_COMPONENT(Type)                                                             \
  const ::engine::ComponentType* Type::StaticType() {                                             \
    static const ::engine::ComponentType* t = ::engine::content_detail::MakeType<Type>(#Type);    \
    return t;                                                                                     \
  }                                                                                               \
  [[maybe_unused]] static const bool ENGINE_CONCAT(kRegistered_, __LINE__) =                      \
      ::engine::content_detail::RegisterType(Type::StaticType());                                 \
  void Type::DeclareFields([[maybe_unused]] ::engine::FieldList<Type>& f)

#define ENGINE_CONCAT_IMPL(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_IMPL(a, b)
