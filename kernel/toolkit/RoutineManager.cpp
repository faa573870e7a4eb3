#include "kernel/toolkit/RoutineManager.h"

namespace kernel {

void RoutineManager::OnTeardown() {
    _teardown.Cancel();
    SingletonBehaviour<RoutineManager>::OnTeardown();
}

}  // namespace kernel
