// Touching pairs after each step, and the Enter/Stay/Exit callbacks sent to both sides.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// Solids count as touching within this gap (Bullet keeps points slightly before contact); triggers need overlap.
constexpr float kSolidTouch = 0.01f;
constexpr float kTriggerTouch = 0.f;

Vector3 BodyVelocity(const ColliderSlot* c) { return c->owner ? c->owner->preStepVelocity : Vector3::zero(); }

}  // namespace

uint32_t PhysicsWorldImpl::NewPair() {
  if (freePairs.empty()) {
    pairPool.emplace_back();
    return static_cast<uint32_t>(pairPool.size() - 1);
  }
  uint32_t slot = freePairs.back();
  freePairs.pop_back();
  PairState& st = pairPool[slot];
  st.lo = nullptr;
  st.hi = nullptr;
  st.loBody = nullptr;
  st.hiBody = nullptr;
  st.loBodySeq = st.hiBodySeq = ~0ull;
  st.trigger = false;
  st.alive = true;
  st.firstStamp = st.lastStamp = 0;
  st.contacts.clear();  // keeps its capacity
  st.impulse = st.relativeVelocity = Vector3::zero();
  return slot;
}

void PhysicsWorldImpl::EndPair(uint32_t slot) {
  PairState& st = pairPool[slot];
  st.alive = false;
  st.contacts.clear();
  st.impulse = Vector3::zero();
  endedPairs.push_back(slot);
}

void PhysicsWorldImpl::CollectContacts() {
  ++stamp;
  // Pairs that ended are reused once no delivery can still hold their events (not from inside a callback).
  if (deliveryDepth == 0) {
    freePairs.insert(freePairs.end(), endedPairs.begin(), endedPairs.end());
    endedPairs.clear();
  }
  ColliderSlot *lastLo = nullptr, *lastHi = nullptr;
  PairState* current = nullptr;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    lastLo = lastHi = nullptr;
    bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    float limit = trigger ? kTriggerTouch : kSolidTouch;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > limit) continue;
      if (!trigger && carriedBodies > 0) {
        // A body moved by MovePosition keeps only the part of its own velocity its contacts allow.
        for (const btCollisionObject* o : {o0, o1}) {
          if (o->getUserIndex() != kBodyObject) continue;
          auto* b = static_cast<BodySlot*>(o->getUserPointer());
          if (!b->restoreVelocity) continue;
          Vector3 n = FromBt(p.m_normalWorldOnB) * (o == o0 ? 1.f : -1.f);  // out of the other side, into b
          float into = Vector3::Dot(b->ownVelocity, n);
          if (into < 0.f) b->ownVelocity -= n * into;
        }
      }
      ColliderSlot* c0 = ColliderFor(o0, p.m_index0);
      ColliderSlot* c1 = ColliderFor(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (!settings.LayersCollide(c0->layer, c1->layer)) continue;
      bool swap = c0->seq > c1->seq;
      ColliderSlot* lo = swap ? c1 : c0;
      ColliderSlot* hi = swap ? c0 : c1;
      if (lo != lastLo || hi != lastHi) {  // points of one manifold mostly share their pair
        lastLo = lo;
        lastHi = hi;
        PairKey key{lo->seq, hi->seq};
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
        if (it == pairs.end() || it->key != key) {
          uint32_t slot = NewPair();
          PairState& fresh = pairPool[slot];
          fresh.lo = lo->collider;
          fresh.hi = hi->collider;
          fresh.firstStamp = stamp;
          ++lo->pairCount;
          ++hi->pairCount;
          it = pairs.insert(it, PairEntry{key, slot});
        }
        current = &pairPool[it->slot];
      }
      PairState& st = *current;
      if (st.lastStamp != stamp) {
        st.lastStamp = stamp;
        st.trigger = trigger;
        st.contacts.clear();
        st.impulse = Vector3::zero();
        if (const uint64_t seq = lo->owner ? lo->owner->seq : 0; seq != st.loBodySeq) {
          st.loBodySeq = seq;
          st.loBody = lo->owner ? lo->owner->rb : nullptr;
        }
        if (const uint64_t seq = hi->owner ? hi->owner->seq : 0; seq != st.hiBodySeq) {
          st.hiBodySeq = seq;
          st.hiBody = hi->owner ? hi->owner->rb : nullptr;
        }
        st.relativeVelocity = BodyVelocity(hi) - BodyVelocity(lo);
      }
      if (trigger) continue;
      // Seen from lo: the point on hi's surface, the normal from hi towards lo.
      Vector3 nB = FromBt(p.m_normalWorldOnB);  // points from body1 towards body0
      ContactPoint cp;
      cp.point = FromBt(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
      cp.normal = swap ? -nB : nB;
      cp.separation = p.getDistance();
      cp.thisCollider = lo->collider;
      cp.otherCollider = hi->collider;
      st.contacts.push_back(cp);
      st.impulse += cp.normal * p.getAppliedImpulse();
    }
  }

  // Events in key order: pairs that ended, then new ones, then lasting ones.
  events.clear();
  auto ended = std::remove_if(pairs.begin(), pairs.end(), [&](const PairEntry& e) {
    PairState& st = pairPool[e.slot];
    if (st.lastStamp == stamp) return false;
    for (auto* side : {st.lo.get(), st.hi.get()})
      if (side && side->slot_) --side->slot_->pairCount;
    EndPair(e.slot);
    events.push_back({ContactEvent::Exit, &st});
    return true;
  });
  pairs.erase(ended, pairs.end());
  for (const PairEntry& e : pairs)
    if (pairPool[e.slot].firstStamp == stamp) events.push_back({ContactEvent::Enter, &pairPool[e.slot]});
  for (const PairEntry& e : pairs)
    if (pairPool[e.slot].firstStamp != stamp) events.push_back({ContactEvent::Stay, &pairPool[e.slot]});
}

void PhysicsWorldImpl::EraseColliderPairs(ColliderSlot& c, std::vector<ContactEvent>* exits) {
  if (c.pairCount == 0) return;
  // The Exit points at the ended slot: events of this step still holding the pair see it dead.
  auto ended = std::remove_if(pairs.begin(), pairs.end(), [&](const PairEntry& e) {
    if (e.key.first != c.seq && e.key.second != c.seq) return false;
    PairState& st = pairPool[e.slot];
    for (auto* side : {st.lo.get(), st.hi.get()})
      if (side && side->slot_ && side->slot_ != &c) --side->slot_->pairCount;
    EndPair(e.slot);
    if (exits) exits->push_back({ContactEvent::Exit, &st});
    return true;
  });
  pairs.erase(ended, pairs.end());
  c.pairCount = 0;
}

void PhysicsWorldImpl::Dispatch() {
  std::vector<ContactEvent> batch;
  batch.swap(events);
  for (auto& e : batch) {
    DeliverSide(e, true);
    DeliverSide(e, false);
  }
  if (events.empty()) events.swap(batch);  // keep the capacity
  events.clear();
}

void PhysicsWorldImpl::DeliverSide(const ContactEvent& e, bool loSide) {
  const PairState& st = *e.pair;
  bool live = e.kind != ContactEvent::Exit;
  // The pair may have ended (a side was disabled or destroyed) since the event was made.
  if (live && (!st.alive || !st.lo || !st.hi || !st.lo->slot_ || !st.hi->slot_)) return;
  Collider* self = loSide ? st.lo.get() : st.hi.get();
  const Ref<Collider>& otherRef = loSide ? st.hi : st.lo;
  Rigidbody* selfBody = loSide ? st.loBody.get() : st.hiBody.get();
  Rigidbody* otherBody = loSide ? st.hiBody.get() : st.loBody.get();
  if (!self || !otherRef) return;
  bool trigger = st.trigger;

  if (scratch.size() <= static_cast<size_t>(deliveryDepth)) scratch.resize(static_cast<size_t>(deliveryDepth) + 1);
  Collision& col = scratch[static_cast<size_t>(deliveryDepth)];
  if (!trigger) {
    Collider* other = otherRef.get();
    col.collider = other;
    col.rigidbody = otherBody;
    col.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
    col.transform = col.gameObject ? col.gameObject->transform() : nullptr;
    float sign = loSide ? 1.f : -1.f;
    col.relativeVelocity = st.relativeVelocity * sign;
    col.impulse = st.impulse * sign;
    col.contacts.clear();
    for (const ContactPoint& p : st.contacts) {
      ContactPoint q = p;
      if (!loSide) {
        // The stored point lies on hi's surface; from hi the other surface is lo's, one separation away.
        q.point = p.point + p.normal * p.separation;
        q.normal = -p.normal;
        q.thisCollider = p.otherCollider;
        q.otherCollider = p.thisCollider;
      }
      col.contacts.push_back(q);
    }
  }

  // The collider's own object hears it, and so does its body's object when that is another one.
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (selfBody && selfBody->gameObject() != objects[0]) objects[1] = selfBody->gameObject();
  std::shared_ptr<ObjectHandle> keep[2];
  for (int k = 0; k < 2; ++k)
    if (objects[k]) keep[k] = objects[k]->handle();
  ColliderSlot* slot = self->slot_;  // null once the collider has left the world (its last Exits)
  ++deliveryDepth;
  for (int k = 0; k < 2; ++k) {
    GameObject* go = objects[k];
    if (!go || !keep[k]->object || !go->activeInHierarchy()) continue;
    // False when a callback ended the pair, destroyed or deactivated either side: the rest hears nothing more.
    auto hear = [&](Behaviour* b) {
      Collider* other = otherRef.get();
      switch (e.kind) {
        case ContactEvent::Enter: trigger ? b->OnTriggerEnter(other) : b->OnCollisionEnter(col); break;
        case ContactEvent::Stay: trigger ? b->OnTriggerStay(other) : b->OnCollisionStay(col); break;
        case ContactEvent::Exit: trigger ? b->OnTriggerExit(other) : b->OnCollisionExit(col); break;
      }
      return !((live && !st.alive) || !otherRef || !keep[k]->object || !go->activeInHierarchy());
    };
    size_t from = 0;  // the component the search by index goes on from
    bool stopped = false;
    if (slot) {
      ColliderSlot::Listeners& known = slot->listeners[k];
      const uint64_t version = go->subtreeVersion();
      if (known.object != go || known.version != version) FindListeners(known, *go);
      // A copy: a callback may take the collider, and its slot, out of the world.
      constexpr size_t kMost = 8;
      std::pair<uint32_t, Behaviour*> listeners[kMost];
      const size_t count = known.list.size();
      if (count <= kMost) {
        std::copy(known.list.begin(), known.list.end(), listeners);
        from = go->components().size();
        for (size_t j = 0; j < count; ++j) {
          Behaviour* b = listeners[j].second;
          if (!b->alive()) continue;
          if (!hear(b)) {
            stopped = true;
            break;
          }
          if (go->subtreeVersion() != version) {  // components came or went: on by index, as below
            from = listeners[j].first + 1;
            break;
          }
        }
      }
    }
    if (!stopped)
      for (size_t i = from; i < go->components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
        if (!b || !b->alive()) continue;
        if (!hear(b)) break;
      }
    if (live && !st.alive) break;
  }
  --deliveryDepth;
}

void PhysicsWorldImpl::FindListeners(ColliderSlot::Listeners& known, const GameObject& go) {
  known.object = &go;
  known.version = go.subtreeVersion();
  known.list.clear();
  const auto& components = go.components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) known.list.emplace_back(static_cast<uint32_t>(i), b);
}

}  // namespace engine
