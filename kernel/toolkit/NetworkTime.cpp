#include "kernel/toolkit/NetworkTime.h"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/Time.h"
#include "kernel/logging/LogManager.h"
#include "kernel/toolkit/MainThreadDispatcher.h"
#include "kernel/toolkit/SntpClient.h"

namespace kernel {

struct NetworkTime::State {
    const ILog& Logger = LogManager::GetLogger("DateTimeUtility");
    std::atomic<bool> Started{false};
    // Written once, after NtpTime and TimeStampAtStartup; readers test it first.
    std::atomic<bool> Synced{false};
    // Real time since start-up when the query began, in seconds.
    double TimeStampAtStartup = 0;
    TimePoint NtpTime{SntpClient::NTP_EPOCH};
    GameEvent<bool> SyncCompleted;
    // Main thread: false once the clock is gone, so that a result still queued is dropped
    // instead of reaching subscribers of an engine that shut down.
    bool Owned = true;

    // Main thread.
    void Apply(const SntpResult& result) {
        if (!Owned) return;
        if (result.Ok()) {
            NtpTime = result.TransmitTime;
            Synced.store(true, std::memory_order_release);
        } else {
            Logger.Error("Failed to get NTP time.", std::runtime_error(result.Error));
        }
        SyncCompleted.Raise(Synced.load(std::memory_order_acquire));
    }
};

NetworkTime::NetworkTime() : _state(std::make_shared<State>()) {}

NetworkTime::~NetworkTime() {
    _state->Owned = false;
    _interrupt.Fire();
    if (_worker.joinable()) _worker.join();
}

void NetworkTime::Start(const Server& server) {
    if (_state->Started.exchange(true)) return;
    _state->TimeStampAtStartup = engine::Time::Current().RealtimeSinceStartup();

    SntpResult refused;
    if (server.Port < 1 || server.Port > 65535)
        refused.Error = "port " + std::to_string(server.Port) + " is invalid";
    // Made here, on the main thread, so that the queue the worker hands its answer to is drained.
    if (!MainThreadDispatcher::Instance()) refused.Error = "no main-thread queue to hand the answer to";
    if (!refused.Ok()) {
        _state->Apply(refused);
        return;
    }

    // The worker holds the state only to hand it back: it reads and writes none of it.
    _worker = std::thread([state = _state, interrupt = &_interrupt, server, work = engine::BackgroundWork::Begin()] {
        auto result = SntpClient::Query(server.Host, static_cast<std::uint16_t>(server.Port), server.Timeout,
                                        server.DnsServers, interrupt);
        if (interrupt->Fired()) return;
        MainThreadDispatcher::Enqueue([state, result = std::move(result)] { state->Apply(result); });
    });
    engine::BackgroundWork::Settle();
}

bool NetworkTime::Started() const {
    return _state->Started.load();
}

bool NetworkTime::Synced() const {
    return _state->Synced.load(std::memory_order_acquire);
}

GameEvent<bool>& NetworkTime::SyncCompleted() {
    return _state->SyncCompleted;
}

NetworkTime::TimePoint NetworkTime::UtcNow() const {
    if (!Synced()) return engine::Engine::Current().DeviceClock().UtcNow();
    const double elapsed = engine::Time::Current().RealtimeSinceStartup() - _state->TimeStampAtStartup;
    return _state->NtpTime +
           std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(elapsed));
}

NetworkTime::TimePoint NetworkTime::Now() const {
    auto& deviceClock = engine::Engine::Current().DeviceClock();
    if (!Synced()) return deviceClock.LocalNow();
    return UtcNow() + deviceClock.LocalOffset();
}

}  // namespace kernel
