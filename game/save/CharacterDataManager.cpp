/*
 * Turns a monster into JSON text and back. Saving walks the live object, copies its transforms,
 * colliders, tubes and weapon into plain records, and writes materials and ready-made weapons as
 * positions in this component's lists. Loading first checks the whole text against the template
 * and those lists, then copies the template and fills the copy one frame later: root, body parts
 * in saved order, and the weapon last. Objects are linked by name only, so a parent has to exist
 * before whatever hangs under it. Reordering the material or weapon list changes what texts
 * already saved mean.
 */
#include "game/save/CharacterDataManager.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSingleton.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/tube/TubeRenderer.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/IReadyMadeWeapon.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/StrokeTube.h"
#include "game/drawing/WeaponMaker.h"
#include "game/studio/PrefKeys.h"

using namespace engine;

ENGINE_DEFINE_COMPONENT(CharacterDataManager) {
  f.Field("characterTemplate", &CharacterDataManager::characterTemplate)
      .Field("materials", &CharacterDataManager::materials)
      .Field("weapons", &CharacterDataManager::weapons);
}

namespace {

// What a copy adds to a name: the material instance of a copied renderer, and a copied object.
constexpr std::string_view kMaterialCopySuffix = "(Clone) (Instance)";
constexpr std::string_view kObjectCopySuffix = "(Clone)";

// Cuts one suffix, and only at the very end: "Sword(Clone)" gives "Sword", while
// "Sword(Clone)(Clone)" still keeps one "(Clone)".
std::string WithoutSuffix(const std::string& name, std::string_view suffix) {
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    return name.substr(0, name.size() - suffix.size());
  return name;
}

// A list position written in decimal ("0", "12"); nothing for any other text.
std::optional<size_t> Position(const std::string& name, size_t count) {
  size_t v = 0;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, v);
  // The whole text must be digits and lie inside the list: with three entries "2" gives 2, while
  // "3", "2x", "-1" and an empty text give nothing.
  if (name.empty() || ec != std::errc() || ptr != end || v >= count) return std::nullopt;
  return v;
}

bool SameColor(const Color& a, const Color& b) {
  // Half of one 8-bit colour step, about 0.002, so colours that differ only by rounding still
  // match while neighbouring 8-bit values do not.
  constexpr float kStep = 0.5f / 255.f;
  return std::fabs(a.r - b.r) <= kStep && std::fabs(a.g - b.g) <= kStep && std::fabs(a.b - b.b) <= kStep &&
         std::fabs(a.a - b.a) <= kStep;
}

SerializableTransform Capture(const Transform* t) {
  // Position and rotation are world values but the scale is local, so a scale only means the same
  // again under an equally scaled parent.
  return {t->position(), t->eulerAngles(), t->localScale()};
}

// Under its parent first, so that position and rotation land as the world values they were written as.
void Apply(Transform* t, const SerializableTransform& s) {
  t->setPosition(s.transformPosition);
  t->setRotation(Quaternion::Euler(s.transformRotation));
  t->setLocalScale(s.transformScale);
}

SerializableBoxCollider Capture(const BoxCollider* box) {
  // A missing collider is written as a default record, so the text has the same shape either way.
  return box ? SerializableBoxCollider{box->center, box->size} : SerializableBoxCollider{};
}

void Apply(BoxCollider* box, const SerializableBoxCollider& s) {
  // A copy without this collider skips its record.
  if (!box) return;
  box->center = s.center;
  box->size = s.size;
}

SerializableTubeShape Capture(const TubeRenderer* tube) {
  return tube ? SerializableTubeShape{tube->points, tube->radius} : SerializableTubeShape{};
}

const Material* MaterialOf(const GameObject* go) {
  const auto* renderer = go->GetComponent<MeshRenderer>();
  return renderer ? renderer->sharedMaterial().get() : nullptr;
}

TubeRenderer* AddTube(GameObject* go, const SerializableTubeShape& shape, const MaterialPtr& material) {
  auto* tube = go->AddComponent<TubeRenderer>();
  tube->dynamicMesh = true;
  // The end caps take one ninth of the texture, a third of its width by a third of its height,
  // starting at 0,0.
  tube->capTextureRect = Rect(0.f, 0.f, 1.f / 3.f, 1.f / 3.f);
  tube->radius = shape.radius;
  tube->SetPoints(shape.points);
  if (auto* renderer = go->GetComponent<MeshRenderer>()) renderer->setSharedMaterial(material);
  return tube;
}

}  // namespace

CharacterDataManager* CharacterDataManager::get() { return SceneSingleton<CharacterDataManager>::Get(true); }

void CharacterDataManager::Awake() {
  SceneSingleton<CharacterDataManager>::Set(this);
  BuildNames();
}

void CharacterDataManager::OnDestroy() { SceneSingleton<CharacterDataManager>::Clear(this); }

void CharacterDataManager::BuildNames() {
  // Emptied first so that building twice does not double the entries. Three materials give "0",
  // "1", "2"; entries added to the lists later have no name until this runs again.
  materialNames.clear();
  weaponNames.clear();
  for (size_t i = 0; i < materials.size(); ++i) materialNames.push_back(std::to_string(i));
  for (size_t i = 0; i < weapons.size(); ++i) weaponNames.push_back(std::to_string(i));
}

void CharacterDataManager::Update() {
  // Developer runs (--dev) only: a player's build never touches the saved monster.
  if (!Runtime::Current()->options().dev) return;
  if (Input::GetKeyDown(KeyCode::S)) SaveGroundMonster();
  if (Input::GetKeyDown(KeyCode::L)) LoadSavedMonster();
}

bool CharacterDataManager::SaveGroundMonster() {
  GameObject* monster = DrawingScene::CurrentGroundMonster();
  if (!monster) {
    Debug::LogError("CharacterDataManager: no monster in play to save");
    return false;
  }
  // The same text goes to the preference and to the log. When there is no monster the method has
  // already returned, so an earlier save stays as it was.
  const std::string text = SaveCharacter(monster);
  Prefs::SetString(PrefKeys::SavedMonster, text);
  Debug::Log(kSavedLog + text);
  return true;
}

GameObject* CharacterDataManager::LoadSavedMonster() {
  return Load(Prefs::GetString(PrefKeys::SavedMonster), true);
}

// ---------------------------------------------------------------- name tables

std::string CharacterDataManager::MaterialToName(const Material* material) const {
  // "0" is also the name of the first entry, so a part without a material comes back with the
  // first one on the list.
  if (!material) return "0";
  const std::string cut = WithoutSuffix(material->name, kMaterialCopySuffix);
  std::string found;
  // By name when the material carries one; brush materials are copies coloured from the palette, so a nameless
  // one is known by its shader and colour.
  for (size_t i = 0; i < materials.size() && i < materialNames.size(); ++i) {
    const Material* m = materials[i].get();
    if (!m) continue;
    // The loop runs on after a match, so of two entries that both fit, the later one is written.
    if (!cut.empty() ? m->name == cut : (m->shader == material->shader && SameColor(m->color(), material->color())))
      found = materialNames[i];
  }
  // Second try for a material whose name is on no list entry: shader and colour decide, as they do
  // for a nameless one. If that fails too, "0" is returned.
  if (found.empty() && !cut.empty())
    for (size_t i = 0; i < materials.size() && i < materialNames.size(); ++i)
      if (materials[i] && materials[i]->shader == material->shader && SameColor(materials[i]->color(), material->color()))
        found = materialNames[i];
  return found.empty() ? "0" : found;
}

MaterialPtr CharacterDataManager::NameToMaterial(const std::string& name) const {
  // An unknown name falls back to the first entry, and a missing entry to a flat black material,
  // so the result is never null. Fill relies on this when it reads the colour.
  MaterialPtr found = materials.empty() ? nullptr : materials.front();
  for (size_t i = 0; i < materials.size() && i < materialNames.size(); ++i)
    if (materialNames[i] == name) found = materials[i];
  // Each part owns its copy, as drawn parts do.
  return found ? std::make_shared<Material>(*found) : std::make_shared<Material>(ShaderKind::LitFlat, Color::black());
}

std::string CharacterDataManager::WeaponToName(const GameObject* weapon) const {
  if (!weapon) return "0";
  // A weapon in play is a copy of a list entry, so its copy suffix has to go before the names can
  // be equal. A weapon that matches nothing is written as "0", the first entry.
  const std::string cut = WithoutSuffix(weapon->name(), kObjectCopySuffix);
  std::string found = "0";
  for (size_t i = 0; i < weapons.size() && i < weaponNames.size(); ++i)
    if (weapons[i] && weapons[i]->name() == cut) found = weaponNames[i];
  return found;
}

GameObject* CharacterDataManager::NameToWeapon(const std::string& name) const {
  // An unknown name gives the first weapon; null comes back only when the list is empty or the
  // chosen entry is gone, and callers check for it.
  GameObject* found = weapons.empty() ? nullptr : weapons.front().get();
  for (size_t i = 0; i < weapons.size() && i < weaponNames.size(); ++i)
    if (weaponNames[i] == name) found = weapons[i].get();
  if (!found) return nullptr;
  GameObject* copy = Instantiate(found);
  copy->SetActive(true);  // the templates wait in an inactive folder
  return copy;
}

GameObject* CharacterDataManager::GetChildWithName(GameObject* object, const std::string& name) {
  if (!object) return nullptr;
  GameObject* found = nullptr;
  // The walk does not stop at a match, so with two objects of one name the last one visited wins.
  // Check and Fill both look parents up through here; a different rule in one of them would let a
  // text pass that then attaches elsewhere.
  object->ForEachInHierarchy([&](GameObject* go) {
    if (go->name() == name) found = go;
  }, true);
  return found;
}

// ---------------------------------------------------------------- writing

std::string CharacterDataManager::SaveCharacter(GameObject* character) const {
  SerializableCharacter c;
  // Without a monster the text holds the default records rather than being empty.
  if (!character) return ToJson(c);
  c.serializableTransform = Capture(character->transform());
  c.serializableBoxCollider = Capture(character->GetComponent<BoxCollider>());
  auto* defender = character->GetComponent<StickmanDefender>();
  if (defender) c.characterMovementCollider = Capture(defender->movementCollider.get());

  // Parts are written in the order the walk finds them. Loading goes through them in the same
  // order and accepts a parent only from the template or from an earlier part, so keep parents
  // ahead of their children.
  for (MonsterBodyPart* part : character->GetComponentsInChildren<MonsterBodyPart>(true)) {
    SerializableBodyPart p;
    Transform* parent = part->transform()->parent();
    p.parentName = parent ? parent->gameObject()->name() : std::string();
    p.selfName = part->gameObject()->name();
    p.serializableTransform = Capture(part->transform());
    p.serializableTubeShape = Capture(part->tube());
    p.serializableMeshRenderer.materialName = MaterialToName(MaterialOf(part->gameObject()));
    c.serializableBodyParts.push_back(std::move(p));
  }

  // Only a weapon the monster holds: the stand-in throwing piece is no weapon.
  GameObject* weapon = defender && defender->hasWeapon ? defender->currentProjectile.get() : nullptr;
  SerializableWeapon& w = c.serializableWeapon;
  // A weapon that is switched off, itself or through a parent, is left out just like a missing
  // one.
  if (weapon && weapon->activeInHierarchy()) {
    w.hasWeapon = true;
    Transform* parent = weapon->transform()->parent();
    w.parentName = parent ? parent->gameObject()->name() : std::string();
    w.selfName = weapon->name();
    w.serializableTransform = Capture(weapon->transform());
    if (auto* readyMade = weapon->GetComponentInChildren<IReadyMadeWeapon>(true)) {
      // The interface has no game object of its own, so the cast goes across to the component that
      // implements it.
      GameObject* model = dynamic_cast<Component*>(readyMade)->gameObject();
      w.current3DWeapon = WeaponToName(model);
      // Two layouts exist: the weapon object is the ready-made model itself, or it is a holder
      // with the model somewhere below it. FillWeapon rebuilds each in its own way.
      w.current3DWeaponIsParent = model == weapon;
      w.current3DWeaponTransform = Capture(model->transform());
    }
    // A tube's parent is not recorded. On loading each tube hangs directly under the weapon, and
    // its world position and rotation put it back in place.
    for (TubeRenderer* tube : weapon->GetComponentsInChildren<TubeRenderer>(true))
      w.weaponParts.push_back({Capture(tube->transform()), Capture(tube),
                               {MaterialToName(MaterialOf(tube->gameObject()))}});
  }
  return ToJson(c);
}

// ---------------------------------------------------------------- reading

std::optional<SerializableCharacter> CharacterDataManager::Check(const std::string& json, std::string* why) const {
  std::string error;
  std::optional<SerializableCharacter> records = FromJson(json, limits, &error);
  // Passes the reason on when the caller wants one; `why` may be null.
  auto refuse = [&](std::string reason) -> std::optional<SerializableCharacter> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!records) return refuse(error);
  if (!characterTemplate) return refuse("the scene has no monster template");

  // Every parent must be an object of the template or a part made before it.
  GameObject* shape = characterTemplate->gameObject();
  std::set<std::string> made;
  auto known = [&](const std::string& name) { return made.count(name) || GetChildWithName(shape, name); };
  // Returns the error text, or nothing when the material is known.
  auto material = [&](const SerializableMeshRenderer& r, const std::string& at) -> std::optional<std::string> {
    if (!Position(r.materialName, materials.size()))
      return at + "/serializableMeshRenderer/materialName: unknown material \"" + r.materialName + "\"";
    return std::nullopt;
  };
  for (size_t i = 0; i < records->serializableBodyParts.size(); ++i) {
    const SerializableBodyPart& p = records->serializableBodyParts[i];
    const std::string at = "serializableBodyParts/" + std::to_string(i);
    if (!known(p.parentName)) return refuse(at + "/parentName: no object \"" + p.parentName + "\" on the monster");
    if (auto bad = material(p.serializableMeshRenderer, at)) return refuse(*bad);
    // Added only after its own parent was looked up, so part 2 may hang under part 0 or 1, but not
    // under part 3 or, unless the template has an object of that name, under itself.
    made.insert(p.selfName);
  }
  const SerializableWeapon& w = records->serializableWeapon;
  if (w.hasWeapon) {
    const std::string at = "serializableWeapon";
    // Looked up after the body parts, so a weapon may hang on a part that the text itself creates.
    if (!known(w.parentName)) return refuse(at + "/parentName: no object \"" + w.parentName + "\" on the monster");
    // An empty weapon name is allowed only for a holder, where it means that no ready-made model
    // is attached. A weapon that is the model itself has to name a list entry.
    if ((w.current3DWeaponIsParent || !w.current3DWeapon.empty()) && !Position(w.current3DWeapon, weapons.size()))
      return refuse(at + "/current3DWeapon: unknown weapon \"" + w.current3DWeapon + "\"");
    for (size_t i = 0; i < w.weaponParts.size(); ++i)
      if (auto bad = material(w.weaponParts[i].serializableMeshRenderer, at + "/weaponParts/" + std::to_string(i)))
        return refuse(*bad);
  }
  return records;
}

GameObject* CharacterDataManager::LoadCharacter(const std::string& json) { return Load(json, false); }

GameObject* CharacterDataManager::Load(const std::string& json, bool toOrigin) {
  std::string why;
  // Everything is checked before the copy is made, so a refused text leaves nothing behind in the
  // scene.
  std::optional<SerializableCharacter> records = Check(json, &why);
  if (!records) {
    Debug::LogError(kRefusedLog + why);
    return nullptr;
  }
  GameObject* copy = Instantiate(characterTemplate->gameObject());
  copy->SetActive(true);
  StartRoutine(FillNextFrame(Ref<GameObject>(copy), std::move(*records), toOrigin));
  // The caller receives the copy still unfilled: saved parts, colliders and weapon arrive on the
  // next frame.
  return copy;
}

// The records are taken by value because the routine goes on after Load has returned; a reference
// to Load's local would dangle by then.
Routine CharacterDataManager::FillNextFrame(Ref<GameObject> copy, SerializableCharacter records, bool toOrigin) {
  co_await Wait::NextFrame();
  // The copy may have been destroyed during the wait.
  if (!copy) co_return;
  Fill(copy.get(), records);
  // Moved last, because the parts are placed by world values: moving the root now carries them
  // along, while moving it before the fill would be overwritten. A monster saved at (4, 1.2, -3)
  // ends at (0, 1.2, 0).
  if (toOrigin) copy->transform()->setPosition(Vector3(0.f, records.serializableTransform.transformPosition.y, 0.f));
}

void CharacterDataManager::Fill(GameObject* copy, const SerializableCharacter& records) {
  // The root goes first: parts added under it are set in world space, and moving the root
  // afterwards would shift them off their saved places.
  Apply(copy->transform(), records.serializableTransform);
  Apply(copy->GetComponent<BoxCollider>(), records.serializableBoxCollider);
  auto* defender = copy->GetComponent<StickmanDefender>();
  if (defender) Apply(defender->movementCollider.get(), records.characterMovementCollider);

  const int layer = DrawingScene::MainCharacterLayer();
  for (const SerializableBodyPart& p : records.serializableBodyParts) {
    GameObject* parent = GetChildWithName(copy, p.parentName);
    if (!parent) continue;  // checked before the copy was made; a template changed since then
    GameObject* go = GameObject::Create(p.selfName, parent->transform());
    go->setLayer(layer);
    Apply(go->transform(), p.serializableTransform);
    const MaterialPtr material = NameToMaterial(p.serializableMeshRenderer.materialName);
    AddTube(go, p.serializableTubeShape, material);
    auto* part = go->AddComponent<MonsterBodyPart>();
    part->assignedColor = material->color();
    const std::vector<Vector3>& points = p.serializableTubeShape.points;
    const float radius = p.serializableTubeShape.radius;
    // Rounds off both ends of the tube: one sphere at the part's own origin, one at the last
    // point. For points (0,0,0) and (0,1,0) the second sits at (0,1,0); with no points both sit at
    // the origin.
    StrokeTube::AddEndSphere(go->transform(), Vector3(), radius, material);
    StrokeTube::AddEndSphere(go->transform(), points.empty() ? Vector3() : points.back(), radius, material);
  }
  // After the body parts, since the hand it hangs on may be one of them.
  if (records.serializableWeapon.hasWeapon) FillWeapon(copy, records.serializableWeapon);
}

void CharacterDataManager::FillWeapon(GameObject* copy, const SerializableWeapon& w) {
  GameObject* parent = GetChildWithName(copy, w.parentName);
  if (!parent) return;
  GameObject* weapon = nullptr;
  if (w.current3DWeaponIsParent) {
    weapon = NameToWeapon(w.current3DWeapon);
    if (!weapon) return;
    // Attached before the saved values are applied, so the local placement this gives does not
    // matter: position and rotation are then set in world space.
    weapon->transform()->SetParent(parent->transform(), false);
    Apply(weapon->transform(), w.serializableTransform);
  } else {
    weapon = GameObject::Create("Weapon", parent->transform());
    Apply(weapon->transform(), w.serializableTransform);
    if (!w.current3DWeapon.empty())
      if (GameObject* model = NameToWeapon(w.current3DWeapon)) {
        // The model gets its own saved transform after the holder has its final one; the other way
        // round, placing the holder would drag the model away.
        model->transform()->SetParent(weapon->transform(), false);
        Apply(model->transform(), w.current3DWeaponTransform);
      }
  }
  const int projectile = LayerMask::NameToLayer("Projectile");
  for (const SerializableWeaponPart& p : w.weaponParts) {
    GameObject* go = GameObject::Create(WeaponMaker::kWeaponPartName, weapon->transform());
    // A negative number means the project has no such layer, and the part then keeps the layer it
    // was created with.
    if (projectile >= 0) go->setLayer(projectile);
    Apply(go->transform(), p.serializableTransform);
    TubeRenderer* tube = AddTube(go, p.serializableTubeShape, NameToMaterial(p.serializableMeshRenderer.materialName));
    // The collider is built from the tube's mesh, so this has to follow AddTube, which sets the
    // points. A tube without a mesh gets no collider.
    if (tube->mesh()) DrawingScene::AddMeshCollider(go, *tube->mesh(), true);
  }
  // Held like a drawn one, so that saving the rebuilt monster writes the same weapon again.
  if (auto* defender = copy->GetComponent<StickmanDefender>()) defender->SetWeapon(weapon);
}
