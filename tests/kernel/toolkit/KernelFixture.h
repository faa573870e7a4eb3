#pragma once

#include "engine/log/CapturingLogSink.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"

namespace kernel::test {

// An engine on the virtual clock with the platform log captured. Singletons are forgotten
// before and after, so each test starts from a fresh process as far as they are concerned.
class KernelFixture : public engine::test::EngineFixture {
protected:
    KernelFixture() { ResetSingletons(); }
    ~KernelFixture() override {
        Engine.reset();
        ResetSingletons();
    }

    engine::ScopedLogCapture Log;
};

}  // namespace kernel::test
