/*
 * Encodes pixels through libpng one row at a time, dropping each pixel's alpha byte on the way.
 * Once the temporary file is open, success and failure share one path that frees libpng's structs
 * and closes the stream, and only then is the file renamed or removed.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine::render {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The cast makes the product size_t rather than int. A 2x2 image needs 16 bytes; a longer
    // buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no image to write";
        return false;
    }
    const std::filesystem::path temporary = file.string() + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Built before setjmp, so a jump back never skips its destructor.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    volatile bool ok = png && info;
    // An error in a libpng call below jumps back here with a nonzero result, which skips the
    // writing and goes on to the clean-up.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* source = rgba.data() + static_cast<std::size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x)
                std::memcpy(&row[static_cast<std::size_t>(x) * 3], source + x * 4, 3);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(out) == 0;
    std::error_code code;
    if (!ok || !closed) {
        error = "cannot write " + file.string();
        std::filesystem::remove(temporary, code);
        return false;
    }
    std::filesystem::rename(temporary, file, code);
    if (code) {
        // The message is built first because remove overwrites `code`.
        error = "cannot write " + file.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace engine::render
