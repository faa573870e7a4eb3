// Writes what a sealed store holds, without the salt and IV that each save draws anew, so
// that two stores holding the same values print alike.
//
//   session_store_dump FILE.hoardel      the plaintext the game serialized
//   session_store_dump preferences.json  the preferences (or their last good copy), each sealed value as its
//   plaintext
//                                        in hex
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Settings.h"
#include "kernel/hoardel/Encryptor.h"
#include "platform/crypto/Base64.h"

namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (auto byte : bytes) {
        text.push_back(HEX[byte >> 4]);
        text.push_back(HEX[byte & 0x0f]);
    }
    return text;
}

// The plaintext of a sealed value, or none when the text is no sealed value.
std::optional<std::vector<std::uint8_t>> Unseal(const std::string& text, const std::string& passPhrase) {
    auto blob = platform::Base64Decode(text);
    if (!blob || blob->size() < 80) return std::nullopt;
    try {
        return kernel::Encryptor::Decrypt(*blob, passPhrase);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FILE.hoardel | preferences.json\n";
        return 2;
    }
    engine::Settings settings;
    std::string error;
    if (!settings.MergeFile(GAME_ASSETS_DIR "/settings.json", &error)) {
        std::cerr << error << "\n";
        return 2;
    }
    const std::string passPhrase = settings.GetString(kernel::Encryptor::PASS_PHRASE_SETTING);
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    const std::string path = argv[1];
    try {
        if (path.ends_with(".json") || path.ends_with(".json.last-good")) {
            nlohmann::json preferences = nlohmann::json::parse(file);
            for (auto& [key, value] : preferences["strings"].items())
                if (auto plain = Unseal(value.get<std::string>(), passPhrase))
                    value = "sealed:" + Hex(*plain);
            std::cout << preferences.dump(2) << "\n";
            return 0;
        }
        const std::vector<std::uint8_t> blob{std::istreambuf_iterator<char>(file), {}};
        const auto plain = kernel::Encryptor::Decrypt(blob, passPhrase);
        std::cout.write(reinterpret_cast<const char*>(plain.data()),
                        static_cast<std::streamsize>(plain.size()));
    } catch (const std::exception& failure) {
        std::cerr << path << ": " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
