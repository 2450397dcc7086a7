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

void PhysicsWorldImpl::CollectContacts() {
  ++stamp;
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
      if (!trigger) {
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
        auto [it, fresh] = pairs.try_emplace(PairKey{lo->seq, hi->seq});
        if (fresh) {
          it->second = std::make_shared<PairState>();
          it->second->lo = lo->collider;
          it->second->hi = hi->collider;
          it->second->firstStamp = stamp;
          ++lo->pairCount;
          ++hi->pairCount;
        }
        current = it->second.get();
      }
      PairState& st = *current;
      if (st.lastStamp != stamp) {
        st.lastStamp = stamp;
        st.trigger = trigger;
        st.contacts.clear();
        st.impulse = Vector3::zero();
        st.loBody = lo->owner ? lo->owner->rb : nullptr;
        st.hiBody = hi->owner ? hi->owner->rb : nullptr;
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
  for (auto it = pairs.begin(); it != pairs.end();) {
    PairState& st = *it->second;
    if (st.lastStamp != stamp) {
      st.alive = false;
      st.contacts.clear();
      for (auto* side : {st.lo.get(), st.hi.get()})
        if (side && side->slot_) --side->slot_->pairCount;
      events.push_back({ContactEvent::Exit, std::move(it->second)});
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [key, st] : pairs)
    if (st->firstStamp == stamp) events.push_back({ContactEvent::Enter, st});
  for (auto& [key, st] : pairs)
    if (st->firstStamp != stamp) events.push_back({ContactEvent::Stay, st});
}

void PhysicsWorldImpl::EraseColliderPairs(ColliderSlot& c, std::vector<ContactEvent>* exits) {
  if (c.pairCount == 0) return;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.first != c.seq && it->first.second != c.seq) {
      ++it;
      continue;
    }
    PairState& st = *it->second;
    st.alive = false;
    for (auto* side : {st.lo.get(), st.hi.get()})
      if (side && side->slot_ && side->slot_ != &c) --side->slot_->pairCount;
    if (exits) {
      // The Exit carries its own copy: events of this step still holding the pair must see it dead.
      auto ended = std::make_shared<PairState>(st);
      ended->contacts.clear();
      ended->impulse = Vector3::zero();
      exits->push_back({ContactEvent::Exit, std::move(ended)});
    }
    it = pairs.erase(it);
  }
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
  ++deliveryDepth;
  for (int k = 0; k < 2; ++k) {
    GameObject* go = objects[k];
    if (!go || !keep[k]->object || !go->activeInHierarchy()) continue;
    for (size_t i = 0; i < go->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
      if (!b || !b->alive()) continue;
      Collider* other = otherRef.get();
      switch (e.kind) {
        case ContactEvent::Enter: trigger ? b->OnTriggerEnter(other) : b->OnCollisionEnter(col); break;
        case ContactEvent::Stay: trigger ? b->OnTriggerStay(other) : b->OnCollisionStay(col); break;
        case ContactEvent::Exit: trigger ? b->OnTriggerExit(other) : b->OnCollisionExit(col); break;
      }
      // A callback may end the pair, destroy or deactivate either side: the rest hears nothing more of it.
      if ((live && !st.alive) || !otherRef || !keep[k]->object || !go->activeInHierarchy()) break;
    }
    if (live && !st.alive) break;
  }
  --deliveryDepth;
}

}  // namespace engine
