// The saved-monster text: its exact layout, a hand-written text rebuilt on the monster template, the rebuilt
// monster written back to the same records, and bad or foreign texts refused with one line and nothing made.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/drawing/WeaponMaker.h"
#include "game/save/CharacterDataManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Sends one hand-written monster through parsing, rebuilding in a scene and writing back, then
// spoils the same text in many ways. FromJson and ToJson convert between text and plain records;
// LoadCharacter builds objects from a text and SaveCharacter reads them into text again. The scene
// tests each start from a SaveWorld, whose material and weapon lists give the numbers in the text
// their meaning. Variants are made by replacing one fragment of the good text, so editing that
// text can break tests that search for a fragment.
constexpr float kDt = 1.f / 60.f;

// Two body parts (a red one on the torso, a black arm on the right arm point) and a drawn weapon carrying the
// second ready-made weapon (the axe) on that arm, written by hand in the stored format.
const char* const kHandWritten = R"({"serializableTransform":{"transformPosition":{"x":1,"y":2,"z":3},
"transformRotation":{"x":0,"y":90,"z":0},"transformScale":{"x":2,"y":2,"z":2}},
"serializableBoxCollider":{"center":{"x":0,"y":0.5,"z":0},"size":{"x":1,"y":1.5,"z":0.5}},
"characterMovementCollider":{"center":{"x":0,"y":0.1,"z":0},"size":{"x":0.7,"y":0.2,"z":0.7}},
"serializableBodyParts":[
 {"parentName":"Torso","selfName":"Body Part 0",
  "serializableTransform":{"transformPosition":{"x":1,"y":3,"z":3},"transformRotation":{"x":0,"y":0,"z":0},
   "transformScale":{"x":0.125,"y":0.125,"z":0.125}},
  "serializableTubeShape":{"points":[{"x":0,"y":0,"z":0},{"x":1,"y":2,"z":0},{"x":2,"y":2.5,"z":0}],"radius":0.24},
  "serializableMeshRenderer":{"materialName":"1"}},
 {"parentName":"ArmR","selfName":"Body Part 1",
  "serializableTransform":{"transformPosition":{"x":1.5,"y":3,"z":3},"transformRotation":{"x":0,"y":0,"z":0},
   "transformScale":{"x":0.125,"y":0.125,"z":0.125}},
  "serializableTubeShape":{"points":[{"x":0,"y":0,"z":0},{"x":3,"y":0,"z":0}],"radius":0.24},
  "serializableMeshRenderer":{"materialName":"0"}}],
"serializableWeapon":{"hasWeapon":true,"parentName":"Body Part 1","selfName":"Weapon",
 "serializableTransform":{"transformPosition":{"x":2,"y":3,"z":3},"transformRotation":{"x":0,"y":0,"z":0},
  "transformScale":{"x":1,"y":1,"z":1}},
 "current3DWeaponIsParent":false,"current3DWeapon":"1",
 "current3DWeaponTransform":{"transformPosition":{"x":2,"y":3.2,"z":3},"transformRotation":{"x":0,"y":0,"z":0},
  "transformScale":{"x":1,"y":1,"z":1}},
 "weaponParts":[{"serializableTransform":{"transformPosition":{"x":2,"y":3.5,"z":3},
   "transformRotation":{"x":0,"y":0,"z":0},"transformScale":{"x":0.125,"y":0.125,"z":0.125}},
  "serializableTubeShape":{"points":[{"x":0,"y":0,"z":0},{"x":0,"y":4,"z":0}],"radius":0.12},
  "serializableMeshRenderer":{"materialName":"1"}}]}})";

// Changes the first match alone: "radius":0.24 occurs in both body parts, and just the torso
// part's value is replaced. A fragment that is not found fails the test and returns the text
// unchanged, so a variant cannot silently turn into the good text. The text is taken by value,
// which leaves the caller's string as it was.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// An empty scene holding the manager with the real monster template, black and red, and the sword and the axe.
struct SaveWorld : HeadlessWorld {
  // The developer flag goes to the world's options, since the save and load keys depend on it.
  explicit SaveWorld(bool dev = false) : HeadlessWorld(Options{.dev = dev}) {
    LoadEmptyScene("Save");
    GameObject* go = GameObject::Create("CharacterDataManager");
    go->SetActive(false);  // fields first: the name tables are built when it wakes
    manager = go->AddComponent<CharacterDataManager>();
    manager->characterTemplate =
        engine::Resources::LoadTemplate("prefabs/combat/MonsterFighter")->GetComponent<StickmanDefender>();
    auto black = std::make_shared<engine::Material>(engine::ShaderKind::LitFlat, engine::Color(0.1f, 0.1f, 0.2f));
    black->name = "Color_Black";
    auto red = std::make_shared<engine::Material>(engine::ShaderKind::LitFlat, engine::Color(0.9f, 0.2f, 0.3f));
    red->name = "Color_Red";
    // The order is part of the stored format: "0" in a text means black and "1" means red.
    // Swapping the two would recolour the rebuilt monster.
    manager->materials = {black, red};
    // Numbered the same way, so "current3DWeapon":"1" picks the axe.
    manager->weapons = {engine::Resources::LoadTemplate("prefabs/weapons/Sword"),
                        engine::Resources::LoadTemplate("prefabs/weapons/Axe")};
    go->SetActive(true);
  }
  // Inactive monsters count too, so tests compare with a number taken before the load instead of
  // expecting a fixed total.
  size_t Monsters() const { return GameObject::FindObjectsOfType<StickmanDefender>(true).size(); }
  // Runs two frames after the load so that work left to the first updates is done before a test
  // looks at the monster. A refused text gives null, which callers must check before using the
  // result.
  GameObject* LoadAndFill(const std::string& text) {
    GameObject* m = manager->LoadCharacter(text);
    rt->Run(2, kDt);
    return m;
  }
  CharacterDataManager* manager = nullptr;
};

// Parts come in hierarchy order, so a part on the arm (under the torso) may come before one on the torso.
MonsterBodyPart* PartNamed(GameObject* monster, const std::string& name) {
  // Includes inactive parts and returns the first match, or null when no part has the name.
  for (MonsterBodyPart* p : monster->GetComponentsInChildren<MonsterBodyPart>(true))
    if (p->gameObject()->name() == name) return p;
  return nullptr;
}

// The result points into the record passed in, so it is valid only while that record lives and its
// part list is not changed.
const SerializableBodyPart* RecordNamed(const SerializableCharacter& c, const std::string& name) {
  for (const SerializableBodyPart& p : c.serializableBodyParts)
    if (p.selfName == name) return &p;
  return nullptr;
}

// Allows 0.001 on each axis, because values that went through the transform hierarchy and text
// come back with rounding. The label tells which of the many comparisons failed.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Position and scale are compared directly, but rotations by where they turn the forward
// direction. So 90 and -270 degrees about y match, as both point forward along +x, while comparing
// the raw angles would fail.
void ExpectSame(const SerializableTransform& a, const SerializableTransform& b, const std::string& what) {
  ExpectNear(a.transformPosition, b.transformPosition, what + " position");
  // Euler angles may come back in another but equal form; the same rotation is what counts.
  const Vector3 fa = engine::Quaternion::Euler(a.transformRotation) * Vector3::forward();
  const Vector3 fb = engine::Quaternion::Euler(b.transformRotation) * Vector3::forward();
  ExpectNear(fa, fb, what + " rotation");
  ExpectNear(a.transformScale, b.transformScale, what + " scale");
}

TEST(SavedMonsterText, IsCompactWithTheRecordsFieldsInOrder) {
  SerializableCharacter c;
  // An empty weapon part is added although hasWeapon stays false, so that the expected text also
  // shows the layout of a part inside the weapon.
  c.serializableWeapon.weaponParts.emplace_back();
  // The numbers pin down the float format: 0.1f must be written as 0.1 without extra digits, and
  // 20.f as 20.0 with its fraction kept.
  c.serializableBodyParts.push_back({"Torso", "Body Part 0", {}, {{Vector3(0.1f, 20.f, -1.5f)}, 0.25f}, {"3"}});
  // The zero vector, transform and box recur many times, so the expected text is put together from
  // these pieces. Any added space or reordered field breaks the comparison.
  const std::string v0 = R"({"x":0.0,"y":0.0,"z":0.0})";
  const std::string t0 = R"({"transformPosition":)" + v0 + R"(,"transformRotation":)" + v0 +
                         R"(,"transformScale":)" + v0 + "}";
  const std::string box0 = R"({"center":)" + v0 + R"(,"size":)" + v0 + "}";
  const std::string expected =
      R"({"serializableTransform":)" + t0 + R"(,"serializableBoxCollider":)" + box0 +
      R"(,"characterMovementCollider":)" + box0 +
      R"(,"serializableBodyParts":[{"parentName":"Torso","selfName":"Body Part 0","serializableTransform":)" + t0 +
      R"(,"serializableTubeShape":{"points":[{"x":0.1,"y":20.0,"z":-1.5}],"radius":0.25},)" +
      R"("serializableMeshRenderer":{"materialName":"3"}}],)" +
      R"("serializableWeapon":{"hasWeapon":false,"parentName":"","selfName":"","serializableTransform":)" + t0 +
      R"(,"current3DWeaponIsParent":false,"current3DWeapon":"","current3DWeaponTransform":)" + t0 +
      R"(,"weaponParts":[{"serializableTransform":)" + t0 +
      R"(,"serializableTubeShape":{"points":[],"radius":0.0},"serializableMeshRenderer":{"materialName":""}}]}})";
  EXPECT_EQ(ToJson(c), expected);

  std::string error;
  const auto back = FromJson(expected, SavedMonsterLimits{}, &error);
  ASSERT_TRUE(back) << error;
  // The weapon part that was written is dropped on reading because hasWeapon is false, so the
  // expected record has a default weapon. Comparing the two as text covers all written fields at
  // once.
  EXPECT_EQ(ToJson(*back), ToJson(SerializableCharacter{c.serializableTransform, {}, {}, c.serializableBodyParts, {}}))
      << "without a weapon the weapon's other members are not read";
}

TEST(SavedMonster, AHandWrittenTextRebuildsTheMonsterOnTheTemplate) {
  SaveWorld w;
  // Taken after the world is built, so whatever the template adds to the count is already in it.
  const size_t before = w.Monsters();
  GameObject* m = w.LoadAndFill(kHandWritten);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(w.Monsters(), before + 1);
  ExpectNear(m->transform()->position(), Vector3(1, 2, 3), "root position");
  ExpectNear(m->transform()->localScale(), Vector3(2, 2, 2), "root scale");
  auto* defender = m->GetComponent<StickmanDefender>();
  ASSERT_NE(defender, nullptr);
  ExpectNear(defender->movementCollider->size, Vector3(0.7f, 0.2f, 0.7f), "movement collider");

  ASSERT_EQ(m->GetComponentsInChildren<MonsterBodyPart>(true).size(), 2u);
  const MonsterBodyPart* parts[] = {PartNamed(m, "Body Part 0"), PartNamed(m, "Body Part 1")};
  ASSERT_TRUE(parts[0] && parts[1]);
  EXPECT_EQ(parts[0]->transform()->parent()->gameObject()->name(), "Torso");
  EXPECT_EQ(parts[1]->transform()->parent()->gameObject()->name(), "ArmR");
  EXPECT_EQ(parts[0]->bodyPart, BodyPart::NONE);
  ASSERT_NE(parts[0]->tube(), nullptr);
  // Three points in the text must give three on the tube; they are not thinned or smoothed on
  // loading.
  EXPECT_EQ(parts[0]->tube()->points.size(), 3u);
  EXPECT_FLOAT_EQ(parts[0]->tube()->radius, 0.24f);
  // The torso part stores "1" and the arm part "0", so the two checks cross over, and a loader
  // that ignored the number would fail one of them.
  EXPECT_EQ(parts[0]->TubeMaterial()->color(), w.manager->materials[1]->color());
  EXPECT_EQ(parts[1]->TubeMaterial()->color(), w.manager->materials[0]->color());
  EXPECT_EQ(parts[0]->Materials().size(), 3u) << "the tube and its two end spheres";
  // The root is moved, turned by 90 degrees and scaled by 2, so a stored position read as local
  // would end up elsewhere. Getting (1.5, 3, 3) back shows that it is taken as a world position.
  ExpectNear(parts[1]->transform()->position(), Vector3(1.5f, 3, 3), "part position (world)");

  GameObject* weapon = CharacterDataManager::GetChildWithName(m, "Weapon");
  ASSERT_NE(weapon, nullptr);
  // The weapon's parent is a body part made by the same load, so the parts must exist before the
  // weapon is attached.
  EXPECT_EQ(weapon->transform()->parent()->gameObject(), parts[1]->gameObject());
  // The defender has to be given the rebuilt weapon as well; having it in the hierarchy is not
  // enough.
  EXPECT_EQ(defender->currentProjectile.get(), weapon);
  // current3DWeaponIsParent is false in the text, so the axe hangs below the drawn weapon instead
  // of being its root.
  EXPECT_NE(CharacterDataManager::GetChildWithName(weapon, "Axe"), nullptr);
  GameObject* drawn = CharacterDataManager::GetChildWithName(weapon, WeaponMaker::kWeaponPartName);
  ASSERT_NE(drawn, nullptr);
  EXPECT_NE(drawn->GetComponent<engine::MeshCollider>(), nullptr);
  EXPECT_EQ(drawn->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color(), w.manager->materials[1]->color());
}

TEST(SavedMonster, TheRebuiltMonsterWritesTheSameRecordsBack) {
  SaveWorld w;
  GameObject* m = w.LoadAndFill(kHandWritten);
  ASSERT_NE(m, nullptr);
  std::string error;
  // The source text is parsed too, so the comparison is between records. Its whitespace and
  // numbers such as 1 instead of 1.0 then make no difference.
  const auto in = FromJson(kHandWritten, {}, &error);
  // The second text is read from the live objects, so a value lost while rebuilding or while
  // saving shows up here.
  const auto out = FromJson(w.manager->SaveCharacter(m), {}, &error);
  ASSERT_TRUE(in && out) << error;
  ExpectSame(out->serializableTransform, in->serializableTransform, "root");
  ExpectNear(out->characterMovementCollider.center, in->characterMovementCollider.center, "movement collider");
  ASSERT_EQ(out->serializableBodyParts.size(), in->serializableBodyParts.size());
  for (size_t i = 0; i < in->serializableBodyParts.size(); ++i) {
    const auto& b = in->serializableBodyParts[i];
    // Matched by name and not by index: saving follows the hierarchy, where the arm's part may
    // come before the torso's.
    const SerializableBodyPart* found = RecordNamed(*out, b.selfName);
    ASSERT_NE(found, nullptr) << b.selfName;
    const auto& a = *found;
    EXPECT_EQ(a.parentName, b.parentName);
    EXPECT_EQ(a.selfName, b.selfName);
    EXPECT_EQ(a.serializableMeshRenderer.materialName, b.serializableMeshRenderer.materialName);
    // Compares how many points there are, not where they lie.
    EXPECT_EQ(a.serializableTubeShape.points.size(), b.serializableTubeShape.points.size());
    ExpectSame(a.serializableTransform, b.serializableTransform, "part " + std::to_string(i));
  }
  const SerializableWeapon& ow = out->serializableWeapon;
  EXPECT_TRUE(ow.hasWeapon);
  EXPECT_EQ(ow.parentName, "Body Part 1");
  EXPECT_EQ(ow.current3DWeapon, "1");
  EXPECT_FALSE(ow.current3DWeaponIsParent);
  // The axe's own transform is stored apart from the weapon's, at height 3.2 against 3, so mixing
  // up the two would be noticed.
  ExpectSame(ow.current3DWeaponTransform, in->serializableWeapon.current3DWeaponTransform, "ready-made weapon");
  ASSERT_EQ(ow.weaponParts.size(), 1u);
  EXPECT_EQ(ow.weaponParts[0].serializableMeshRenderer.materialName, "1");
}

TEST(SavedMonster, WithoutAWeaponAForeignColourAndANamelessOne) {
  SaveWorld w;
  // The remaining weapon fields stay in the text, so this also shows that hasWeapon alone decides
  // whether a weapon is built.
  std::string text = Replace(kHandWritten, R"("hasWeapon":true)", R"("hasWeapon":false)");
  GameObject* m = w.LoadAndFill(text);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(CharacterDataManager::GetChildWithName(m, "Weapon"), nullptr);
  // A colour the list does not hold is written as the first material.
  MonsterBodyPart* red = PartNamed(m, "Body Part 0");
  ASSERT_NE(red, nullptr);
  auto* renderer = red->GetComponent<engine::MeshRenderer>();
  // Matches neither listed material by colour, which leaves the first entry as the result. The
  // part was loaded with "1", so reading "0" afterwards proves that the fallback ran.
  auto green = std::make_shared<engine::Material>(engine::ShaderKind::LitFlat, engine::Color(0.f, 1.f, 0.f));
  renderer->setSharedMaterial(green);
  // A brush copy has no name of its own: it is known by its colour.
  auto nameless = std::make_shared<engine::Material>(*w.manager->materials[1]);
  // The copy takes over the name along with the colour; clearing it leaves the colour as the one
  // thing to match by. This part was loaded with "0", so "1" can only come from the new material.
  nameless->name.clear();
  PartNamed(m, "Body Part 1")->GetComponent<engine::MeshRenderer>()->setSharedMaterial(nameless);
  std::string error;
  const auto out = FromJson(w.manager->SaveCharacter(m), {}, &error);
  ASSERT_TRUE(out) << error;
  EXPECT_FALSE(out->serializableWeapon.hasWeapon);
  EXPECT_EQ(RecordNamed(*out, "Body Part 0")->serializableMeshRenderer.materialName, "0");
  EXPECT_EQ(RecordNamed(*out, "Body Part 1")->serializableMeshRenderer.materialName, "1");
}

TEST(SavedMonster, BadOrForeignTextsAreRefusedWithOneLineAndNothingMade) {
  // One point plus 5000 more makes 5001, the count the refusal has to name. The list takes the
  // place of the arm part's two points, so the rest of the text stays valid.
  std::string huge = R"({"x":0,"y":0,"z":0})";
  for (int i = 0; i < 5000; ++i) huge += R"(,{"x":0,"y":0,"z":0})";
  const std::string text = kHandWritten;
  // Each reason is searched for inside the logged line, so it may be just a piece of it. Paths
  // count from zero: points/2/y is the y of the third point, the one holding 2.5 in the good text.
  const struct {
    const char* what;
    std::string text;
    const char* reason;  // part of the logged line
  } cases[] = {
      {"empty", "", "empty"},
      {"truncated", text.substr(0, text.size() / 2), "not JSON"},
      {"another game's JSON", R"({"level":3,"coins":120})", "serializableTransform: missing"},
      {"not an object", "[1,2,3]", "not an object"},
      {"a number as text", Replace(text, R"("radius":0.24)", R"("radius":"0.24")"), "radius: not a number"},
      {"a text as number", Replace(text, R"("materialName":"1")", R"("materialName":1)"), "materialName: not a text"},
      {"a bool as number", Replace(text, R"("hasWeapon":true)", R"("hasWeapon":1)"), "hasWeapon: not true or false"},
      {"a vector missing z", Replace(text, R"({"x":1,"y":2,"z":3})", R"({"x":1,"y":2})"), "transformPosition/z: missing"},
      {"a float beyond range", Replace(text, R"("y":2.5)", R"("y":1e20)"), "points/2/y: out of range"},
      {"unknown material", Replace(text, R"("materialName":"0")", R"("materialName":"12")"), "unknown material \"12\""},
      {"material not decimal", Replace(text, R"("materialName":"0")", R"("materialName":"Red")"), "unknown material"},
      {"unknown weapon", Replace(text, R"("current3DWeapon":"1")", R"("current3DWeapon":"7")"), "unknown weapon \"7\""},
      {"negative weapon", Replace(text, R"("current3DWeapon":"1")", R"("current3DWeapon":"-1")"), "unknown weapon"},
      {"unknown attach point", Replace(text, R"("parentName":"ArmR")", R"("parentName":"Tail")"), "no object \"Tail\""},
      {"huge point count", Replace(text, R"({"x":0,"y":0,"z":0},{"x":3,"y":0,"z":0})", huge), "5001 points, at most"},
      {"negative radius", Replace(text, R"("radius":0.12)", R"("radius":-1)"), "radius: negative"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so nothing left by one text can hide or cause a failure in the
    // next.
    SaveWorld w;
    const size_t before = w.Monsters();
    // Counting monsters alone would miss stray parts or weapons left at the top of the scene by a
    // load that stopped halfway.
    const size_t rootsBefore = w.rt->scenes().activeScene()->roots().size();
    // Starts after the world is built, so messages from its setup are not captured.
    engine::LogCapture log;
    EXPECT_EQ(w.manager->LoadCharacter(c.text), nullptr);
    // Frames run before counting, so an object that appears or is removed late is judged by its
    // final state.
    w.rt->Run(2, kDt);
    EXPECT_EQ(w.Monsters(), before);
    EXPECT_EQ(w.rt->scenes().activeScene()->roots().size(), rootsBefore);
    int refusals = 0;
    // rfind with start 0 tests whether the line begins with the refusal prefix; other log lines
    // are ignored. Refusals are counted because a text with one fault must not produce a chain of
    // messages.
    for (const auto& e : log.entries())
      if (e.text.rfind(CharacterDataManager::kRefusedLog, 0) == 0) {
        ++refusals;
        EXPECT_EQ(e.type, engine::LogType::Error);
        EXPECT_NE(e.text.find(c.reason), std::string::npos) << e.text;
      }
    EXPECT_EQ(refusals, 1);
  }
}

TEST(SavedMonster, TheKeysWorkInDeveloperRunsOnly) {
  // The same key presses run in both modes, and the mode itself is the expected value of the two
  // log checks below.
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer run" : "player's run");
    SaveWorld w(dev);
    // Broken on purpose: the refusal it causes is visible proof that L read the stored text,
    // without a monster having to be built.
    engine::Prefs::SetString(PrefKeys::SavedMonster, "{broken");
    engine::LogCapture log;
    w.input.Key(engine::KeyCode::S).Key(engine::KeyCode::L);
    // Six frames leave room for the presses of both keys to be handled.
    w.rt->Run(6, kDt);
    // No monster is in play here: S keeps the stored text either way; L refuses it only when it reads it.
    EXPECT_EQ(engine::Prefs::GetString(PrefKeys::SavedMonster), "{broken");
    // In a player's run even the broken text causes no refusal, because it is never read.
    EXPECT_EQ(log.ContainsPrefix(CharacterDataManager::kRefusedLog), dev);
    EXPECT_EQ(log.Contains("CharacterDataManager: no monster in play to save"), dev);
  }
}

}  // namespace
