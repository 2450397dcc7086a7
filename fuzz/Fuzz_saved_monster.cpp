// Fuzzes the saved-monster reader: any text as a "SavedMonster" preference. A text it accepts must write back
// and read again to the same text, and stay within the limits the reader promises.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzBytes.h"
#include "game/save/SerializableCharacter.h"

namespace {

// The finite test has to stand beside the range test, because NaN > limit is false and NaN would
// otherwise pass. The bound is inclusive: with a limit of 100, a component of -100 passes and
// 100.5 does not.
bool Within(const engine::Vector3& v, float limit) {
  for (float c : {v.x, v.y, v.z})
    if (!std::isfinite(c) || std::fabs(c) > limit) return false;
  return true;
}

bool Within(const SerializableTransform& t, float limit) {
  return Within(t.transformPosition, limit) && Within(t.transformRotation, limit) && Within(t.transformScale, limit);
}

// Adds the tube's points to total, which the caller carries from tube to tube; a tube refused on
// its point count or radius adds nothing.
bool Within(const SerializableTubeShape& s, const SavedMonsterLimits& l, size_t& total) {
  if (s.points.size() > l.maxPointsPerTube || !std::isfinite(s.radius) || std::fabs(s.radius) > l.maxCoordinate)
    return false;
  total += s.points.size();
  for (const auto& p : s.points)
    if (!Within(p, l.maxCoordinate)) return false;
  return true;
}

// Body and weapon tubes share one total, compared only at the end. With the small limits below,
// two body parts of 3 points each pass the limit per tube, yet their 6 points exceed the total of
// 5.
bool WithinLimits(const SerializableCharacter& c, const SavedMonsterLimits& l) {
  const float m = l.maxCoordinate;
  size_t total = 0;
  if (!Within(c.serializableTransform, m) || !Within(c.serializableBoxCollider.center, m) ||
      !Within(c.serializableBoxCollider.size, m) || !Within(c.characterMovementCollider.center, m) ||
      !Within(c.characterMovementCollider.size, m))
    return false;
  if (c.serializableBodyParts.size() > l.maxBodyParts) return false;
  for (const auto& p : c.serializableBodyParts)
    if (!Within(p.serializableTransform, m) || !Within(p.serializableTubeShape, l, total)) return false;
  const auto& w = c.serializableWeapon;
  if (w.weaponParts.size() > l.maxWeaponParts) return false;
  if (!Within(w.serializableTransform, m) || !Within(w.current3DWeaponTransform, m)) return false;
  for (const auto& p : w.weaponParts)
    if (!Within(p.serializableTransform, m) || !Within(p.serializableTubeShape, l, total)) return false;
  return total <= l.maxTotalPoints;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SavedMonsterLimits limits;
  // Small limits as well, so that short inputs reach the limit checks.
  SavedMonsterLimits small;
  small.maxBodyParts = 2;
  small.maxWeaponParts = 2;
  small.maxPointsPerTube = 3;
  small.maxTotalPoints = 5;
  small.maxCoordinate = 100.f;
  for (const SavedMonsterLimits& l : {limits, small}) {
    std::string why;
    const auto read = FromJson(text, l, &why);
    if (!read) {
      // A refusal is a valid outcome, but it must come with a reason; the loop then goes on to the
      // next set of limits.
      FUZZ_CHECK(!why.empty());
      continue;
    }
    FUZZ_CHECK(WithinLimits(*read, l));
    // The first writing is the reference, not the input, since an accepted text may be spelled
    // differently from what the writer produces. The second reading uses the same limits, so the
    // writer may not push a value past them.
    const std::string written = ToJson(*read);
    std::string again;
    const auto reread = FromJson(written, l, &again);
    if (!reread) std::fprintf(stderr, "written text refused: %s\n%s\n", again.c_str(), written.c_str());
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(ToJson(*reread) == written);
  }
  return 0;
}
