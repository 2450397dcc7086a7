/*
 * Keeps started coroutines in one list and drives them by their wait requests. Start and the ticks
 * call Resume, which runs a coroutine to its next suspension; Arm then records the new wait or,
 * for an awaited routine, adds a child entry and runs it at once. A finished child resumes its
 * parent from inside Resume. Ended entries are first marked dead, and Compact removes them once no
 * Resume is on the stack. BeginFrame must come before TickFrame, since it sets the frame and times
 * that waits are judged by.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine r, Behaviour* owner) {
  if (!r.valid()) return {};
  Entry e;
  e.id = nextId_++;
  e.handle = r.Release();
  e.owner = owner;
  entries_.push_back(std::move(e));
  uint64_t id = entries_.back().id;
  Resume(entries_.size() - 1);
  // Looked up by id because the first run may have grown the list. A routine that ended within
  // that run gives an empty handle.
  return FindEntry(id) ? RoutineHandle{id} : RoutineHandle{};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == h.id && !e.dead; });
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Kill(uint64_t id) {
  Entry* e = FindEntry(id);
  if (!e) return;
  e->dead = true;
  uint64_t child = e->child;
  // A routine that stops itself (say, by deactivating its own object) is still running: destroying its frame
  // here would pull the stack from under it. Resume destroys it once it suspends.
  if (e->handle && !e->resuming) {
    e->handle.destroy();
    e->handle = {};
  }
  // The child goes too, and through it the whole chain below, since nothing would be left waiting
  // for its result.
  if (child) Kill(child);
}

void RoutineScheduler::Stop(RoutineHandle h) {
  Entry* e = FindEntry(h.id);
  if (!e) return;
  // Stopping a child also stops the routine that awaits it.
  while (e->parent) {
    Entry* p = FindEntry(e->parent);
    if (!p) break;
    e = p;
  }
  Kill(e->id);
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopOwner(const Behaviour* owner) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].dead && entries_[i].owner == owner) Kill(entries_[i].id);
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].dead) Kill(entries_[i].id);
  entries_.clear();
}

void RoutineScheduler::Arm(size_t index) {
  Entry& e = entries_[index];
  WaitRequest& w = e.handle.promise().wait;
  // TickFrame skips entries suspended in the current frame, so a wait armed in frame 7 is first
  // checked in frame 8, even Seconds(0).
  e.suspendFrame = frame_;
  // Counted from the time BeginFrame set: at game time 10, Seconds(0.5) is due at 10.5.
  if (w.kind == WaitRequest::Kind::Seconds) e.due = gameTime_ + w.seconds;
  if (w.kind == WaitRequest::Kind::RealSeconds) e.due = realTime_ + w.seconds;
  if (w.kind == WaitRequest::Kind::Child) {
    Entry c;
    c.id = nextId_++;
    // The awaiting routine released the child's handle when it suspended; from here this entry
    // owns the frame and must destroy it.
    c.handle = Routine::Handle::from_address(w.child);
    c.owner = e.owner;
    c.parent = e.id;
    w.child = nullptr;
    // Written before the push_back, which may reallocate the list and leave `e` and `w` dangling.
    e.child = c.id;
    entries_.push_back(std::move(c));
    Resume(entries_.size() - 1);  // the child runs at once, like a call
  }
}

void RoutineScheduler::Resume(size_t index) {
  // While this is above zero Compact does nothing, so `index` stays valid through nested starts,
  // stops and resumes.
  ++depth_;
  Routine::Handle h = entries_[index].handle;
  h.promise().wait = {};
  entries_[index].resuming = true;
  h.resume();
  if (h.promise().error) Fail(entries_[index].owner, h.promise().error);
  // `entries_` may have grown during the resume; re-find by position (ids are stable, positions too until Compact).
  Entry& e = entries_[index];
  e.resuming = false;
  if (e.dead) {
    if (e.handle) {  // stopped while it ran
      e.handle.destroy();
      e.handle = {};
    }
    --depth_;
    return;
  }
  // The final suspend keeps a finished coroutine's frame alive, so done() can be asked here and
  // the frame has to be destroyed by hand.
  if (h.done()) {
    h.destroy();
    e.handle = {};
    e.dead = true;
    uint64_t parent = e.parent;
    if (parent) {
      for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == parent && !entries_[i].dead) {
          // Both ticks pass over an entry with a child, so the link must be cleared for the
          // parent's later waits to be seen.
          entries_[i].child = 0;
          Resume(i);  // the awaiting routine goes on in the same frame
          break;
        }
      }
    }
  } else {
    Arm(index);
  }
  --depth_;
}

void RoutineScheduler::TickFixed() {
  // The count is taken up front: routines started during the pass are appended beyond it and wait
  // for a later tick.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.child || !e.handle) continue;
    if (e.handle.promise().wait.kind == WaitRequest::Kind::FixedStep) Resume(i);
  }
  Compact();
}

void RoutineScheduler::BeginFrame(uint64_t frame, double gameTime, double realTime) {
  frame_ = frame;
  gameTime_ = gameTime;
  realTime_ = realTime;
}

void RoutineScheduler::TickFrame() {
  const uint64_t frame = frame_;
  const double gameTime = gameTime_, realTime = realTime_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.child || !e.handle || e.suspendFrame >= frame) continue;
    const WaitRequest& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitRequest::Kind::None:
      case WaitRequest::Kind::NextFrame: ready = true; break;
      // The small tolerance absorbs rounding in summed times: a wait due at 10.5 ends at
      // 10.4999999995 instead of a frame later.
      case WaitRequest::Kind::Seconds: ready = gameTime >= e.due - 1e-9; break;
      case WaitRequest::Kind::RealSeconds: ready = realTime >= e.due - 1e-9; break;
      case WaitRequest::Kind::Until: ready = !w.until || w.until(); break;
      case WaitRequest::Kind::FixedStep:
      case WaitRequest::Kind::Child: break;
    }
    if (ready) Resume(i);
  }
  Compact();
}

void RoutineScheduler::Fail(const Behaviour* owner, std::exception_ptr error) {
  if (onFailure_) onFailure_(owner, error);
  else std::fprintf(stderr, "a routine threw\n");
  std::fflush(stderr);
  std::abort();
}

void RoutineScheduler::Compact() {
  if (depth_ != 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

}  // namespace engine
