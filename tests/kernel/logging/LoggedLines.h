#pragma once

#include <string>
#include <vector>

#include "engine/log/CapturingLogSink.h"

namespace kernel::test {

// The messages of one type under one tag, without the application id the kernel's loggers
// append after a line break.
inline std::vector<std::string> LoggedLines(const engine::CapturingLogSink& sink, engine::LogType type,
                                            const std::string& tag) {
    std::vector<std::string> lines;
    for (const auto& entry : sink.Find(type)) {
        if (entry.Tag != tag) continue;
        std::string text = entry.Message;
        if (auto cut = text.find("\n["); cut != std::string::npos) text.erase(cut);
        lines.push_back(text);
    }
    return lines;
}

}  // namespace kernel::test
