#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::test {

inline void WriteRaw(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-storage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Undo any permission a test took away, or the removal fails.
        for (auto& entry : std::filesystem::recursive_directory_iterator(_folder, ec))
            if (entry.is_directory(ec))
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(_folder, ec);
    }

    const std::filesystem::path& Folder() const { return _folder; }

    // Names of everything directly in the folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(_folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // True when this process may write where permissions say it may not (root).
    bool PermissionsAreIgnored() const {
        auto probe = _folder / "probe-locked";
        std::filesystem::create_directory(probe);
        std::filesystem::permissions(probe,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        std::ofstream out(probe / "x");
        return out.good();
    }

private:
    std::filesystem::path _folder;
};

}  // namespace engine::test
