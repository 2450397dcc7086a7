// The saved monster in a developer run of the real game: the autopilot draws a monster and its weapon through
// touches on level 3 and sends it into play; key S saves it, the game scene is loaded again, and key L rebuilds
// it over the world origin, standing on the ground, with the same parts, colours, attachment and weapon.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "game/combat/StickmanDefender.h"
#include "game/drawing/DrawingScene.h"
#include "game/drawing/MonsterBodyPart.h"
#include "game/flow/GameManager.h"
#include "game/save/CharacterDataManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

using engine::GameObject;

// What a player sees of a monster: each part's name, attach point and colour, and the weapon's pieces.
struct Look {
  std::map<std::string, std::string> parentOf;
  std::map<std::string, engine::Color> colorOf;
  std::map<std::string, size_t> pointsOf;
  std::string weaponParent;
  std::multiset<std::string> weaponPieces;  // names of the weapon's objects with a mesh
  size_t weaponTubes = 0;
};

Look LookOf(GameObject* monster) {
  Look l;
  for (MonsterBodyPart* p : monster->GetComponentsInChildren<MonsterBodyPart>(true)) {
    const std::string name = p->gameObject()->name();
    l.parentOf[name] = p->transform()->parent()->gameObject()->name();
    l.colorOf[name] = p->TubeMaterial()->color();
    l.pointsOf[name] = p->tube()->points.size();
  }
  auto* defender = monster->GetComponent<StickmanDefender>();
  if (GameObject* weapon = defender && defender->hasWeapon ? defender->currentProjectile.get() : nullptr) {
    l.weaponParent = weapon->transform()->parent()->gameObject()->name();
    for (auto* r : weapon->GetComponentsInChildren<engine::MeshRenderer>(true))
      l.weaponPieces.insert(r->gameObject()->name());
    l.weaponTubes = weapon->GetComponentsInChildren<engine::TubeRenderer>(true).size();
  }
  return l;
}

TEST(SavedMonsterScenario, DrawnInPlaySavedWithSReloadedAndLoadedWithL) {
  AutoplayRun run(1, 1, {}, /*startLevel=*/3, false, 0, /*dev=*/true);
  // Coins enough for the autopilot to buy a colour first and draw in it, so the colours are not all the default.
  engine::Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
  engine::Prefs::SetInt(PrefKeys::Coins, 1000);
  engine::ScriptedInput keys;
  run.rt->input().AddSource(&keys);
  auto playing = [] {
    GameManager* gm = GameManager::get();
    GameObject* ground = DrawingScene::CurrentGroundMonster();
    return gm && gm->currentState == GameState::Playing && ground &&
           !ground->GetComponentsInChildren<MonsterBodyPart>(true).empty();
  };
  run.PlayUntil(playing, 60 * 60);
  ASSERT_TRUE(playing()) << "the autopilot never sent a drawn monster into level 3";
  run.rt->Run(30, AutoplayRun::kDt);
  GameObject* drawn = DrawingScene::CurrentGroundMonster();
  const Look before = LookOf(drawn);
  const float drawnHeight = drawn->transform()->position().y;
  ASSERT_GE(before.parentOf.size(), 2u);
  const engine::Color first = CharacterDataManager::get()->materials[0]->color();
  bool otherColour = false;
  for (const auto& [name, c] : before.colorOf) otherColour = otherColour || !(c == first);
  ASSERT_TRUE(otherColour) << "the monster is all in the first colour, which a lost colour would also give";
  ASSERT_FALSE(before.weaponParent.empty()) << "level 3 gives the monster a weapon";

  engine::LogCapture log;
  keys.Key(engine::KeyCode::S);
  run.rt->Run(3, AutoplayRun::kDt);
  const std::string saved = engine::Prefs::GetString(PrefKeys::SavedMonster);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(log.Contains(CharacterDataManager::kSavedLog + saved));

  // The game scene again, as a restart loads it: the drawn monster is gone with it.
  run.rt->scenes().LoadScene(1);
  run.rt->Run(90, AutoplayRun::kDt);
  ASSERT_NE(CharacterDataManager::get(), nullptr);
  std::set<GameObject*> existing;
  for (StickmanDefender* d : GameObject::FindObjectsOfType<StickmanDefender>(true)) existing.insert(d->gameObject());

  keys.Key(engine::KeyCode::L);
  run.rt->Run(3, AutoplayRun::kDt);
  GameObject* loaded = nullptr;
  for (StickmanDefender* d : GameObject::FindObjectsOfType<StickmanDefender>(true))
    if (!existing.count(d->gameObject())) loaded = d->gameObject();
  ASSERT_NE(loaded, nullptr) << "L made no monster";
  const Look after = LookOf(loaded);
  EXPECT_EQ(after.parentOf, before.parentOf);
  EXPECT_EQ(after.colorOf, before.colorOf);
  EXPECT_EQ(after.pointsOf, before.pointsOf);
  EXPECT_EQ(after.weaponParent, before.weaponParent);
  EXPECT_EQ(after.weaponPieces, before.weaponPieces);
  EXPECT_EQ(after.weaponTubes, before.weaponTubes);
  const engine::Vector3 at = loaded->transform()->position();
  EXPECT_NEAR(at.x, 0.f, 1e-4f);
  EXPECT_NEAR(at.y, drawnHeight, 1e-4f);  // standing on the ground, as saved
  EXPECT_NEAR(at.z, 0.f, 1e-4f);
  run.rt->input().RemoveSource(&keys);
}

}  // namespace
