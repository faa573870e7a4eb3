/*
 * Keeps each started routine in a slot and drives it in steps. Step resumes the leaf coroutine,
 * whose next wait calls Suspend to queue the slot on one of three waiting lists, and a later
 * resume pass steps it again once that wait is met. Slots are reused, so handles and list items
 * carry a generation that exposes stale ones. The frame pass ends with the task continuations
 * collected from the inbox. A step can start routines and so grow the slot vector, so no Entry
 * reference may be used after one.
 */
#include "engine/routine/RoutineScheduler.h"

#include <stdexcept>
#include <utility>

#include "engine/routine/internal/TaskInbox.h"
#include "engine/routine/internal/TaskState.h"

namespace engine {
namespace {

RoutineScheduler* current = nullptr;

// Scaled time is whole microseconds; this only absorbs the rounding of start + seconds.
constexpr double TIME_EPSILON = 1e-7;

}  // namespace

using internal::WaitKind;

RoutineScheduler::RoutineScheduler(Time& time)
    : _time(time), _inbox(std::make_shared<internal::TaskInbox>(*this)) {}

RoutineScheduler::~RoutineScheduler() {
    if (current == this) current = nullptr;
    _closing = true;
    // Ending a routine runs its locals' destructors, which may stop others; Start is refused
    // from here on, so this ends.
    for (std::uint32_t slot = 0; slot < _slots.size(); ++slot)
        if (_slots[slot].Root) Release(slot);
    // Tasks can keep the inbox alive after this scheduler, so closing it also clears its pointer
    // back here.
    _inbox->Close();
    _continuations.clear();
}

RoutineScheduler* RoutineScheduler::Current() {
    return current;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) {
    current = scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* host) {
    if (!routine._handle || _closing) return {};
    if (routine._handle.promise().Scheduler)
        throw std::logic_error("Start of a Routine that is already running");

    std::uint32_t slot;
    if (_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    // The slot owns the frame from here on; emptying the Routine keeps its destructor from
    // destroying it.
    auto coroutine = std::exchange(routine._handle, {});
    coroutine.promise().Scheduler = this;
    coroutine.promise().Slot = slot;
    Entry& entry = _slots[slot];
    entry.Root = coroutine;
    entry.Leaf = coroutine;
    entry.Host = host;
    // Built before Step, which may move the slots or end the routine and raise the slot's
    // generation.
    RoutineHandle handle(slot, entry.Generation);
    Step(slot);
    return handle;
}

bool RoutineScheduler::IsLive(RoutineHandle handle) const {
    return handle._generation != 0 && handle._slot < _slots.size() &&
           _slots[handle._slot].Generation == handle._generation && _slots[handle._slot].Root;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A routine that was stopped while executing already counts as not running, although its slot
    // is still live until the step returns.
    return IsLive(handle) && !_slots[handle._slot].StopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsLive(handle)) return;
    Entry& entry = _slots[handle._slot];
    // A routine that is executing cannot have its frame destroyed under it.
    if (entry.Running)
        entry.StopRequested = true;
    else
        Release(handle._slot);
}

void RoutineScheduler::StopAll(const void* host) {
    for (std::uint32_t slot = 0; slot < _slots.size(); ++slot) {
        const Entry& entry = _slots[slot];
        if (entry.Root && entry.Host == host) Stop(RoutineHandle(slot, entry.Generation));
    }
}

// Reached from an awaiter while Step is still on the stack. If a stop was requested in that step,
// the wait is queued all the same; Step then releases the slot and the queued item goes stale.
void RoutineScheduler::Suspend(std::uint32_t slot, const internal::WaitRequest& wait,
                               std::coroutine_handle<> leaf) {
    Entry& entry = _slots[slot];
    entry.Leaf = leaf;
    entry.Kind = wait.Kind;
    entry.WaitFrame = _time.FrameCount();
    entry.WaitPass = _pass;
    entry.Poll = wait.Poll;
    entry.PollArgument = wait.PollArgument;
    Waiting waiting{slot, entry.Generation};
    switch (wait.Kind) {
        case WaitKind::Seconds:
            entry.Target = _time.CurrentTime() + wait.Seconds;
            _frameWaiting.push_back(waiting);
            break;
        case WaitKind::SecondsRealtime:
            entry.Target = _time.RealtimeSinceStartup() + wait.Seconds;
            _frameWaiting.push_back(waiting);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Poll:
            _frameWaiting.push_back(waiting);
            break;
        case WaitKind::FixedStep:
            _fixedWaiting.push_back(waiting);
            break;
        case WaitKind::EndOfFrame:
            _endOfFrameWaiting.push_back(waiting);
            break;
        case WaitKind::None:
            break;
    }
}

void RoutineScheduler::Step(std::uint32_t slot) {
    std::coroutine_handle<> leaf;
    {
        Entry& entry = _slots[slot];
        entry.Kind = WaitKind::None;
        entry.Running = true;
        leaf = entry.Leaf;
    }
    // Exceptions never leave a routine step: the promise logs them.
    leaf.resume();
    // The step may have started routines and so moved the slots.
    Entry& entry = _slots[slot];
    entry.Running = false;
    // The root decides, not the leaf: an inner routine that ends has already jumped back to its
    // awaiter within the same resume.
    if (entry.StopRequested || entry.Root.done()) Release(slot);
}

void RoutineScheduler::Release(std::uint32_t slot) {
    Entry& entry = _slots[slot];
    auto root = entry.Root;
    std::uint32_t generation = entry.Generation + 1;
    entry = Entry{};
    // With slot 3 at generation 1, releasing it gives 2, so the old handle (3, 1) no longer
    // matches even after reuse. Wrapping round skips 0, which marks the empty handle.
    entry.Generation = generation == 0 ? 1 : generation;
    _freeSlots.push_back(slot);
    // Last: the frame's destructors may call back into the scheduler.
    root.destroy();
}

// Steps the queued routines whose wait `ready` accepts and puts the others back on the list. The
// passes share _snapshot, so they cannot nest.
template <typename Ready>
void RoutineScheduler::RunPass(std::vector<Waiting>& waiting, Ready ready) {
    if (_inPass) throw std::logic_error("RoutineScheduler: a resume pass was started inside another");
    _inPass = true;
    ++_pass;
    // Iterate over what was waiting when the pass began: routines that start, stop or wait
    // anew during the pass change only the live list.
    _snapshot.swap(waiting);
    waiting.clear();
    for (const Waiting& item : _snapshot) {
        if (item.Slot >= _slots.size()) continue;
        Entry& entry = _slots[item.Slot];
        // Stopping a routine leaves its item in the list; the changed generation gets it dropped
        // here.
        if (entry.Generation != item.Generation || !entry.Root || entry.Kind == WaitKind::None) continue;
        if (ready(entry))
            Step(item.Slot);
        else
            waiting.push_back(item);
    }
    _snapshot.clear();
    _inPass = false;
}

void RoutineScheduler::ResumeFixedStep() {
    // RunPass raises _pass before asking, so a wait queued while it was 7 is ready in pass 8.
    RunPass(_fixedWaiting, [this](const Entry& entry) { return entry.WaitPass < _pass; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(_endOfFrameWaiting, [this](const Entry& entry) { return entry.WaitPass < _pass; });
}

void RoutineScheduler::ResumeFrame() {
    const std::int64_t frame = _time.FrameCount();
    const double now = _time.CurrentTime();
    // Negative until the first real-time wait needs it; the clock is then read once, so those
    // waits all compare against the same instant.
    double realtime = -1;
    RunPass(_frameWaiting, [&](const Entry& entry) {
        // A NextFrame awaited in frame 12 ahead of this pass is not resumed by it (12 >= 12), but
        // in frame 13.
        if (entry.WaitFrame >= frame) return false;
        switch (entry.Kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // A wait of 0.2 begun at 0.1 has the target 0.30000000000000004; without the
                // epsilon it would miss a frame at exactly 0.3.
                return now + TIME_EPSILON >= entry.Target;
            case WaitKind::SecondsRealtime:
                if (realtime < 0) realtime = _time.RealtimeSinceStartup();
                return realtime + TIME_EPSILON >= entry.Target;
            case WaitKind::Poll:
                return entry.Poll(entry.PollArgument);
            default:
                return false;
        }
    });
    RunContinuations(frame);
}

void RoutineScheduler::RunContinuations(std::int64_t frame) {
    _inbox->TakeAll(_continuations);
    if (_continuations.empty()) return;
    // Continuations may complete tasks and so queue more; those wait for the next frame.
    _continuationsSnapshot.swap(_continuations);
    for (auto& item : _continuationsSnapshot) {
        // A continuation registered in frame 12 carries 13: the pass of frame 12 puts it back,
        // that of frame 13 runs it.
        if (item.Work.NotBeforeFrame() > frame)
            _continuations.push_back(std::move(item));
        else
            item.Work.Run(*item.State);
    }
    _continuationsSnapshot.clear();
}

}  // namespace engine
