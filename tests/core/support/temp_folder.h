#pragma once
// A folder of its own under the system's temporary folder for one test, removed afterwards.
#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/common/file_io.h"

namespace zvz::test {

class Temp_Folder {
public:
    Temp_Folder()
    {
        static std::atomic<unsigned> counter{0};
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        for (;;) {
            Path_ = base / ("zvz_test_" + std::to_string(rd()) + "_" + std::to_string(counter++));
            std::error_code ec;
            if (std::filesystem::create_directory(Path_, ec))
                break;
        }
    }
    ~Temp_Folder()
    {
        // A test may have left the folder read-only.
        std::error_code ec;
        std::filesystem::permissions(Path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(Path_, ec);
    }
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    std::string Dir() const { return Path_.string(); }
    std::string Path(const std::string& name) const { return Join(name); }

    // Makes a folder (with its parents) below this one and returns its path.
    std::string Make_Dir(const std::string& name) const
    {
        std::filesystem::create_directories(Path_ / name);
        return Join(name);
    }

    // Writes a file below this one (its folder must exist) and returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const
    {
        std::string path = Join(name);
        Io_Result r = Write_File_Atomic(path, bytes);
        EXPECT_TRUE(r.Ok) << r.Error;
        return path;
    }

private:
    std::string Join(const std::string& name) const { return (Path_ / name).string(); }

    std::filesystem::path Path_;
};

} // namespace zvz::test
