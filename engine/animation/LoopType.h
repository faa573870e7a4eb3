#pragma once

namespace engine {

// What a looping tween does at the end of each pass.
enum class LoopType {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards, then forwards again, and so on
    Incremental,  // carry on from the end value by the same change each pass
};

}  // namespace engine
