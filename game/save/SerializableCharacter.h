// The saved-monster file format: plain records for a monster (transform, colliders, body tubes, weapon) and
// their JSON text. Writing keeps the records' field order and names with no white space; reading checks every
// member's presence and type and the size limits, and refuses the whole text on the first fault.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

struct SerializableTransform {
  engine::Vector3 transformPosition;  // world
  engine::Vector3 transformRotation;  // world, Euler degrees
  engine::Vector3 transformScale;     // local
};

struct SerializableBoxCollider {
  engine::Vector3 center;
  engine::Vector3 size;
};

struct SerializableTubeShape {
  std::vector<engine::Vector3> points;  // the part's local space
  float radius = 0.f;
};

struct SerializableMeshRenderer {
  std::string materialName;  // position in the manager's material list, in decimal
};

struct SerializableBodyPart {
  std::string parentName;
  std::string selfName;
  SerializableTransform serializableTransform;
  SerializableTubeShape serializableTubeShape;
  SerializableMeshRenderer serializableMeshRenderer;
};

struct SerializableWeaponPart {
  SerializableTransform serializableTransform;
  SerializableTubeShape serializableTubeShape;
  SerializableMeshRenderer serializableMeshRenderer;
};

struct SerializableWeapon {
  bool hasWeapon = false;
  std::string parentName;
  std::string selfName;  // written, not read
  SerializableTransform serializableTransform;
  bool current3DWeaponIsParent = false;
  std::string current3DWeapon;  // position in the manager's weapon list, in decimal; empty: none
  SerializableTransform current3DWeaponTransform;
  std::vector<SerializableWeaponPart> weaponParts;
};

struct SerializableCharacter {
  SerializableTransform serializableTransform;
  SerializableBoxCollider serializableBoxCollider;
  SerializableBoxCollider characterMovementCollider;
  std::vector<SerializableBodyPart> serializableBodyParts;
  SerializableWeapon serializableWeapon;
};

// What a read accepts; a stored text beyond these is refused rather than built.
struct SavedMonsterLimits {
  size_t maxTextBytes = 2u << 20;
  size_t maxBodyParts = 256;
  size_t maxWeaponParts = 128;
  size_t maxPointsPerTube = 4096;
  size_t maxTotalPoints = 200000;
  float maxCoordinate = 1.0e4f;  // any vector member, any radius
};

// API
//   ToJson(character)                 the compact JSON text
//   FromJson(text, limits, &error)    the records, or nothing with `error` naming the first fault
std::string ToJson(const SerializableCharacter& character);
std::optional<SerializableCharacter> FromJson(const std::string& text, const SavedMonsterLimits& limits,
                                              std::string* error);
