// Writes the monster in play as a saved-monster text and rebuilds a monster from one: the name tables that turn
// brush materials and ready-made weapons into their list positions, and the developer keys S (save to the
// "SavedMonster" preference) and L (rebuild it at the world origin) of developer runs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/save/SerializableCharacter.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class StickmanDefender;

// API
//   static get()                    the scene's manager, found on first use
//   SaveGroundMonster()             S: the monster in play to "SavedMonster" (false when there is none)
//   LoadSavedMonster()              L: "SavedMonster" rebuilt over the origin (null when refused)
//   SaveCharacter(monster)          the JSON text of a monster object
//   LoadCharacter(json)             a copy of characterTemplate filled one frame later; null (one error line,
//                                   nothing created) when the text is refused
//   Check(json)                     the records when the text would load, else nothing and the reason
//   MaterialToName(m), NameToMaterial(name), WeaponToName(weapon), NameToWeapon(name)
//   static GetChildWithName(object, name)   the last object of that name in the hierarchy, or null
class CharacterDataManager : public engine::Behaviour {
  ENGINE_COMPONENT(CharacterDataManager, engine::Behaviour)
 public:
  static constexpr char kSavedLog[] = "Saved character ";
  static constexpr char kRefusedLog[] = "CharacterDataManager: saved monster refused: ";

  engine::Ref<StickmanDefender> characterTemplate;
  std::vector<engine::MaterialPtr> materials;
  std::vector<engine::Ref<engine::GameObject>> weapons;
  // Built when the component is created: entry i is i in decimal.
  std::vector<std::string> materialNames;
  std::vector<std::string> weaponNames;
  SavedMonsterLimits limits;

  static CharacterDataManager* get();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  std::string SaveCharacter(engine::GameObject* character) const;
  engine::GameObject* LoadCharacter(const std::string& json);
  std::optional<SerializableCharacter> Check(const std::string& json, std::string* why) const;

  std::string MaterialToName(const engine::Material* material) const;
  engine::MaterialPtr NameToMaterial(const std::string& name) const;
  std::string WeaponToName(const engine::GameObject* weapon) const;
  engine::GameObject* NameToWeapon(const std::string& name) const;
  static engine::GameObject* GetChildWithName(engine::GameObject* object, const std::string& name);

  bool SaveGroundMonster();
  engine::GameObject* LoadSavedMonster();

 private:
  void BuildNames();
  // `toOrigin`: moved over the world origin after the fill (which would otherwise put it back where it was
  // saved), at its saved height so that it stands on the ground rather than half under it.
  engine::GameObject* Load(const std::string& json, bool toOrigin);
  engine::Routine FillNextFrame(engine::Ref<engine::GameObject> copy, SerializableCharacter records, bool toOrigin);
  void Fill(engine::GameObject* copy, const SerializableCharacter& records);
  void FillWeapon(engine::GameObject* copy, const SerializableWeapon& weapon);
};
