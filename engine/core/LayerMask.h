// Layers by name (up to 32) and masks built from names. The names come from content/settings/layers.json,
// read by the loader the content room registers.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

  [[nodiscard]] static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unnamed
  [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static constexpr LayerMask Everything() { return LayerMask(~0); }

  // The runtime's layer names, index = layer. Set from content when a runtime starts, or by tests.
  static void SetNames(std::vector<std::string> names);
  static const std::vector<std::string>& Names();

  // Reads a runtime's names on first use when nobody set them; empty leaves only "Default". Registered from a
  // static initialiser of the room that reads content, so that core needs no file format.
  using NamesLoader = std::vector<std::string> (*)();
  static bool SetNamesLoader(NamesLoader load);
};

}  // namespace engine
