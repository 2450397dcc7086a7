// Declares a component type to the engine: its registered type and its content fields. Light enough for any header.
//
//   class Spinner : public engine::Behaviour {
//     ENGINE_COMPONENT(Spinner, engine::Behaviour)
//    public:
//     float speed = 90.f;
//   };
//   // Spinner.cpp (includes engine/content/Fields.h):
//   ENGINE_DEFINE_COMPONENT(Spinner) { f.Field("speed", &Spinner::speed); }
#pragma once

namespace engine {
struct ComponentType;
template <class T>
class FieldList;
}  // namespace engine

#define ENGINE_COMPONENT(Type, Base)                                          \
 public:                                                                      \
  using Super = Base;                                                         \
  static const ::engine::ComponentType* StaticType();                         \
  const ::engine::ComponentType* componentType() const override { return StaticType(); } \
  static void DeclareFields(::engine::FieldList<Type>& f);                    \
                                                                              \
 private:

// A plain record read from content: `static void DeclareFields(engine::FieldList<R>&)` lists its fields.
#define ENGINE_RECORD(Type) \
 public:                    \
  static void DeclareFields(::engine::FieldList<Type>& f);
