// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkaro::testing {

// A fresh folder for one test, removed with everything in it when the test ends.
class TempDir {
public:
    // Made under a fresh random name, as mkdtemp does, on every system: a folder that is
    // created is ours alone.
    TempDir() {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device entropy;
        std::mt19937_64 random((std::uint64_t(entropy()) << 32) ^ entropy());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path candidate =
                base / ("velkaro-test-" + std::to_string(random() % 1'000'000'000'000));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, error);
                root = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder");
    }
    // A test may take rights away from any folder it made (to see what a player without
    // them meets); they are given back to every folder below the root, as remove_all needs
    // them to read and empty each one.
    ~TempDir() {
        giveOwnerRightsBelow(root);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path operator/(std::string_view name) const { return root / name; }

private:
    // Links are not followed: what they point at is not this folder's to change.
    static void giveOwnerRightsBelow(const std::filesystem::path& folder) {
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->symlink_status(ignored).type() == std::filesystem::file_type::directory) {
                giveOwnerRightsBelow(entry->path());
            }
        }
    }

    std::filesystem::path root;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace velkaro::testing
