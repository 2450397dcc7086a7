// Change propagation: a change stops at already-dirty descendants, yet every descendant's world values and change
// version follow each change of any ancestor, reparenting included.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
struct Chain {
  Transform *root, *mid, *leaf;
  Chain() {
    root = GameObject::Create("root")->transform();
    mid = GameObject::Create("mid")->transform();
    leaf = GameObject::Create("leaf")->transform();
    mid->SetParent(root, false);
    leaf->SetParent(mid, false);
    leaf->setLocalPosition({0, 0, 1});
  }
};
}  // namespace

TEST(TransformChangeTest, DescendantsFollowRepeatedAncestorChanges) {
  Runtime rt{RuntimeOptions{}};
  Chain c;
  EXPECT_NEAR(c.leaf->position().z, 1.f, 1e-5f);  // cleans the whole chain

  // Two changes in a row: the second finds the subtree dirty already and stops, yet both count.
  uint64_t before = c.leaf->changeVersion();
  c.root->setPosition({5, 0, 0});
  uint64_t afterFirst = c.leaf->changeVersion();
  c.mid->setLocalPosition({0, 2, 0});
  EXPECT_GT(afterFirst, before);
  EXPECT_GT(c.leaf->changeVersion(), afterFirst);
  EXPECT_NEAR(c.leaf->position().x, 5.f, 1e-5f);
  EXPECT_NEAR(c.leaf->position().y, 2.f, 1e-5f);

  // A clean leaf under a parent that reads clean, then the root changes again.
  (void)c.mid->position();
  before = c.leaf->changeVersion();
  c.root->setPosition({-3, 0, 0});
  EXPECT_GT(c.leaf->changeVersion(), before);
  EXPECT_NEAR(c.leaf->position().x, -3.f, 1e-5f);

  // Reparenting under an object that changed long ago still moves the version and the world values.
  Transform* other = GameObject::Create("other")->transform();
  other->setPosition({0, 0, 10});
  (void)c.leaf->position();
  before = c.leaf->changeVersion();
  c.leaf->SetParent(other, false);
  EXPECT_GT(c.leaf->changeVersion(), before);
  EXPECT_NEAR(c.leaf->position().z, 11.f, 1e-5f);
  EXPECT_NEAR(c.leaf->position().x, 0.f, 1e-5f);
}

TEST(TransformChangeTest, UnmarkedWritesCountOnceTheTopIsMarked) {
  Runtime rt{RuntimeOptions{}};
  Chain c;
  (void)c.leaf->position();
  const uint64_t before = c.leaf->changeVersion();
  c.mid->SetLocalValuesUnmarked({1, 0, 0}, Quaternion::identity(), Vector3::one());
  c.leaf->SetLocalValuesUnmarked({0, 0, 2}, Quaternion::identity(), Vector3::one());
  c.mid->MarkChanged();
  EXPECT_GT(c.leaf->changeVersion(), before);
  EXPECT_NEAR(c.leaf->position().x, 1.f, 1e-5f);
  EXPECT_NEAR(c.leaf->position().z, 2.f, 1e-5f);
}
