// Gathering from a rock pile into the monster's bag, the bag's order, and the resource counter that follows it.
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "game/studio/PrefKeys.h"
#include "tests/game/base/BaseWorld.h"

namespace base_test {
namespace {

// A gatherer without a body: ticks are counted, pieces go to its own bag.
class CountingGatherer : public Behaviour, public IStacksGatherer {
 public:
  // Must be set before the gatherer enters a pile, since gathered pieces go there.
  StacksBag* bag = nullptr;
  int tries = 0, stops = 0;
  float GetGatheringInterval() override { return 0.3f; }
  IStacksBag* GetStacksBag() override { return bag; }
  void TryGatherStack() override { ++tries; }
  void StopGathering() override { ++stops; }
};

TEST(Gathering, EveryFourthTickYieldsAPieceUntilThePileIsEmptyThenGatheringStopsOnce) {
  BaseWorld w;
  StickmanDefender* monster = w.Monster({0, 0, 0});
  StacksBag* bag = w.Bag(monster);
  StacksContainer* pile = w.Pile({0, 0.5f, 0});
  int ticks = 0;
  std::vector<int> yielded, finished;
  std::vector<std::string> counted;
  auto a = pile->OnTryGatherStack.Subscribe([&] { ++ticks; });
  auto b = pile->OnStackGathered.Subscribe([&] {
    // The tick that yields a piece raises this event instead of the try event, so both handlers
    // advance the count: three tries and one piece make 4.
    yielded.push_back(++ticks);
    // Read inside the callback, which shows that the counter is updated before the event goes out.
    counted.push_back(w.Counted());
  });
  auto c = pile->OnGatheringFinished.Subscribe([&] { finished.push_back(ticks); });

  // The monster stands in the zone from the start: a tick at once, then one every 0.3 s.
  w.Seconds(6.5f);  // 19 waits of 0.3 s, each ending on a 0.02 s frame
  // One tick at once and 19 after waits make 20, or five pieces of four ticks. The waits take 5.7
  // s, or 6.08 s if each runs a frame over, so 6.5 s is enough.
  EXPECT_EQ(yielded, (std::vector<int>{4, 8, 12, 16, 20}));
  EXPECT_EQ(counted, (std::vector<std::string>{"1", "2", "3", "4", "5"})) << "the counter follows every piece";
  EXPECT_EQ(finished, std::vector<int>{20});
  EXPECT_EQ(pile->totalStacks, 0);
  EXPECT_EQ(bag->GetCurrentStacks(ResourceType::NORMAL), 5);
  EXPECT_EQ(engine::Prefs::GetInt("Resource_Rock"), 5) << "the count is stored as it changes";
  // Long enough for six more ticks if the routine were still running.
  w.Seconds(2.f);
  EXPECT_EQ(ticks, 20) << "the next tick ends the routine";
  EXPECT_EQ(finished.size(), 1u);
}

TEST(Gathering, AGathererThatLeavesKeepsThePileCountForTheNext) {
  BaseWorld w;
  StacksContainer* pile = w.Pile({10, 0.5f, 0});
  GameObject* first = BaseWorld::Zone("First", {10, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
  auto* g1 = first->AddComponent<CountingGatherer>();
  // This bag's monster stands at (20, 0, 20), far outside the pile's zone, so it does not gather
  // there itself.
  g1->bag = w.Bag(w.Monster({20, 0, 20}));
  pile->OnTriggerEnter(first->GetComponent<Collider>());
  // Ticks fall at 0 and about 0.3 s, the next at about 0.6 s; stopping midway keeps the count at
  // two whatever the frame rounding.
  w.Seconds(0.45f);
  EXPECT_EQ(g1->tries, 2);
  pile->OnTriggerExit(first->GetComponent<Collider>());
  w.Seconds(0.6f);
  EXPECT_EQ(g1->stops, 1) << "the routine ends at its next tick and tells the gatherer";
  EXPECT_EQ(pile->hitPerStackCounter, 2);

  GameObject* second = BaseWorld::Zone("Second", {10, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
  auto* g2 = second->AddComponent<CountingGatherer>();
  g2->bag = g1->bag;
  pile->OnTriggerEnter(second->GetComponent<Collider>());
  pile->OnTriggerEnter(second->GetComponent<Collider>());  // entering twice counts once
  w.Seconds(0.45f);
  EXPECT_EQ(g2->tries, 2);
  // Two kept hits and two new ones make the four a piece needs, so five pieces become four. The
  // gatherer's try is called on the yielding tick too, hence its two tries.
  EXPECT_EQ(pile->totalStacks, 4) << "two more ticks complete the piece the first one started";
}

TEST(Gathering, PoppingFromInsideThePileLowersTheRestAndOtherKindsStay) {
  BaseWorld w;
  StacksBag* bag = w.Bag(w.Monster());
  w.Steps(1);
  StackController* n1 = w.Piece(ResourceType::NORMAL);
  StackController* d = w.Piece(ResourceType::DARK);
  StackController* n2 = w.Piece(ResourceType::NORMAL);
  for (StackController* p : {n1, d, n2}) bag->AddStack(p);
  // Gives the pieces time to settle in the bag before their positions and scale are read.
  w.Seconds(0.5f);
  EXPECT_FALSE(n1->stackCollider->enabled()) << "a carried piece is touched no more";
  EXPECT_NEAR(d->transform()->localPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(n2->transform()->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(n2->transform()->localScale().x, StacksBag::kCarriedScale, 1e-4f);
  EXPECT_EQ(w.Counted(), "2") << "the counter shows the first display's kind only";

  auto popped = bag->PopStack(ResourceType::DARK);
  // Stops the test here if nothing was popped, as the next line dereferences the result.
  ASSERT_TRUE(popped);
  EXPECT_EQ(popped->stackController.get(), d);
  EXPECT_NEAR(d->transform()->localPosition().y, 0.f, 1e-4f);
  // No frame runs between the pop and these checks, so the bag must move the pieces within the
  // call itself.
  EXPECT_NEAR(n2->transform()->localPosition().y, 0.5f, 1e-4f) << "the piece above comes down one step";
  EXPECT_NEAR(n1->transform()->localPosition().y, 0.f, 1e-4f);
  // Two pieces are left, so the next free place is at 2 x 0.5 = 1.0.
  EXPECT_NEAR(bag->stackBagCurrentPosition->localPosition().y, 1.0f, 1e-4f);
  EXPECT_FALSE(bag->PopStack(ResourceType::DARK)) << "none left of that kind: nothing changes";
  EXPECT_EQ(bag->stacksList.size(), 2u);
  EXPECT_EQ(bag->PopStack(ResourceType::NORMAL)->stackController.get(), n2) << "last in, first out";
  EXPECT_EQ(w.Counted(), "1");
}

TEST(Gathering, TheFirstLaunchGrantsOnceAndEveryLevelStartsAtZero) {
  BaseWorld w;
  // No frame has run yet: the grant and the reset to zero both happen while the world is being
  // constructed.
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::InitialResourcesAdded), 1);
  EXPECT_EQ(w.counter->currentResource(), 0);
  EXPECT_EQ(w.Counted(), "0");
  // The default of -1 tells a stored zero from a key that was never written.
  EXPECT_EQ(engine::Prefs::GetInt("Resource_Rock", -1), 0);
}

}  // namespace
}  // namespace base_test
