#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Markdown (CommonMark with strikethrough) as label markup: headings bold and larger,
// emphasis, strong, strikethrough, links as <link="url"> (underlined), lists with bullets or
// numbers, paragraphs separated by a blank line, code as written, and
// everything else as plain text. Raw HTML shows as written. Texts come from downloads, so the
// input is bounded.
class Markdown {
public:
    static constexpr std::size_t MAX_INPUT_BYTES = 1u << 20;

    Markdown() = delete;
    // Empty, with a warning, for input longer than MAX_INPUT_BYTES.
    static std::string ToRichText(std::string_view markdown);
};

}  // namespace engine::ui
