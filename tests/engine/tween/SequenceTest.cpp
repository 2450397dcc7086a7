/*
 * Runs tween sequences frame by frame and compares positions, callback order and handle state
 * after each stretch. The fixture supplies the runtime, the transform t, whose local x is read by
 * X(), and Frames(n), which advances n steps of 0.125 s. Tween times here are multiples of that
 * step, so positions can be compared at exact points of the timeline.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

TEST_F(TweenTest, SequencePlaysItsItemsInTimelineOrder) {
  std::vector<std::string> log;
  auto mark = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
  GameObject* other = GameObject::Create("Other");
  Transform* o = other->transform();
  auto seq = Tweens::Sequence();
  // Append starts where the timeline ends, Join starts together with the item before it, and
  // Insert uses an absolute time. The first move fills 0 to 0.5 s, the callback sits at 0.5 s, the
  // interval runs to 0.75 s and the last move to 1.25 s.
  seq.Append(Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear).OnStart(mark("a start")).OnComplete(mark("a end")))
      .Join(Tweens::LocalMoveY(o, 1.f, 0.25f).SetEase(Ease::Linear).OnComplete(mark("join end")))
      .AppendCallback(mark("callback"))
      .AppendInterval(0.25f)
      .Append(Tweens::LocalMoveX(t, 3.f, 0.5f).SetEase(Ease::Linear).OnStart(mark("b start")))
      .Insert(0.125f, Tweens::LocalMoveZ(o, 1.f, 0.125f).OnComplete(mark("insert end")));
  seq.OnComplete(mark("sequence end"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

  Frames(2);  // 0.25 s
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_FLOAT_EQ(o->localPosition().y, 1.f);
  EXPECT_FLOAT_EQ(o->localPosition().z, 1.f);
  Frames(3);  // 0.625 s: in the interval
  EXPECT_FLOAT_EQ(X(), 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "join end", "insert end", "a end", "callback"}));
  Frames(3);  // 1.0 s: the second move started at 0.75 s from the first one's end
  // 0.25 s into a 0.5 s move from 1 to 3 is halfway, so 2.
  EXPECT_FLOAT_EQ(X(), 2.f);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 3.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "join end", "insert end", "a end", "callback", "b start",
                                           "sequence end"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayChildrenAndCallbacks) {
  int calls = 0;
  auto seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(3, LoopType::Restart);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  Frames(4);  // into the second pass
  // At 0.75 s the second pass is half done. Restart took x back to 0 first, so it reads 0.5 again.
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_EQ(calls, 1);
  Frames(10);
  EXPECT_FLOAT_EQ(X(), 1.f);
  // 16 frames are 2 s, past the end of three 0.5 s passes, with one call for each pass.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(seq.CompletedLoops(), 3);
}

TEST_F(TweenTest, YoyoSequenceGoesBackThroughItsChildren) {
  auto seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(t, 1.f, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(t, 2.f, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Frames(8);
  EXPECT_FLOAT_EQ(X(), 2.f);
  Frames(6);  // 0.75 s back from the end
  // Going back, 0.5 s undoes the second move and 0.25 s undoes half of the first.
  EXPECT_FLOAT_EQ(X(), 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.f);
}

TEST_F(TweenTest, KillingASequenceStopsItsChildrenAndNestedHandlesAreInert) {
  bool childDone = false;
  Tween child = Tweens::LocalMoveX(t, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { childDone = true; });
  auto seq = Tweens::Sequence();
  seq.Append(child);
  Frames(2);
  child.Kill();  // the sequence drives it
  EXPECT_TRUE(child.IsActive());
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  seq.Kill();
  EXPECT_FALSE(child.IsActive());
  Frames(8);
  // Killing leaves x where it was and does not run the child's OnComplete.
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_FALSE(childDone);

  // Completing a sequence completes what is left of it.
  t->setLocalPosition({});
  bool cb = false;
  auto s2 = Tweens::Sequence();
  s2.Append(Tweens::LocalMoveX(t, 5.f, 1.f)).AppendCallback([&] { cb = true; }).SetTarget(t);
  Frames(1);
  // The sequence is found through the target set on it and counts as one, though it also holds a
  // child that moves t.
  EXPECT_EQ(Tweens::Complete(t), 1);
  EXPECT_FLOAT_EQ(X(), 5.f);
  EXPECT_TRUE(cb);
}

TEST_F(TweenTest, SequenceChildWhoseTargetDiesIsSkipped) {
  GameObject* doomed = GameObject::Create("Doomed");
  auto seq = Tweens::Sequence();
  seq.Append(Tweens::LocalMoveX(doomed->transform(), 1.f, 0.5f)).Append(Tweens::LocalMoveX(t, 1.f, 0.5f));
  Frames(1);
  Object::Destroy(doomed);
  // The first move loses its target after 0.125 s. These frames reach 1.625 s, enough for both 0.5
  // s slots, so the second move still finishes.
  Frames(12);
  EXPECT_FLOAT_EQ(X(), 1.f);
  EXPECT_TRUE(seq.IsComplete());
}
