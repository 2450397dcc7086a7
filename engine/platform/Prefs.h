// The game's preference store: static calls reaching the current runtime's PrefsStore.
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/PrefsStore.h"

namespace engine {

// API (static). Same meaning as PrefsStore's functions; see PrefsStore.h for types and durability.
//   int GetInt(key, def = 0)         void SetInt(key, value)
//   float GetFloat(key, def = 0)     void SetFloat(key, value)
//   std::string GetString(key, def)  void SetString(key, value)
//   bool HasKey(key)   void DeleteKey(key)   void DeleteAll()
//   PrefsStore& store()              the current runtime's store (a process-wide one when no runtime exists)
struct Prefs {
  static int GetInt(std::string_view key, int defaultValue = 0) { return store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return store().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return store().GetString(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return store().HasKey(key); }
  static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
  static void DeleteAll() { store().DeleteAll(); }

  static PrefsStore& store();
};

}  // namespace engine
