#pragma once
// What the fuzz targets share: a scratch folder of their own for the files a reader must
// open by path, and the split of one input into several files.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zvz::fuzz {

// Created once per process; in memory where the system has /dev/shm, since every run writes
// its files anew. libFuzzer ends without running exit handlers, so each process also removes
// the folders of earlier ones that no longer run.
inline const std::filesystem::path& Scratch_Dir()
{
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::exists("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
        const std::string prefix = "zvz_fuzz_";
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0)
                continue;
            long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ec);
        }
        std::filesystem::path d = base / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Writes the bytes as a file of the scratch folder (plainly: no reader under test cares how).
inline std::string Put_File(const std::string& name, std::string_view bytes)
{
    std::filesystem::path p = Scratch_Dir() / name;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

inline void Remove_File(const std::string& name)
{
    std::error_code ec;
    std::filesystem::remove(Scratch_Dir() / name, ec);
}

// The line that separates the files of one input; readable, so that seeds can be written by hand.
inline constexpr std::string_view File_Separator = "\n====\n";

// Splits the input at the separator. Parts beyond `count` stay in the last one; fewer parts
// than `count` mean the missing files do not exist.
inline std::vector<std::string_view> Split_Files(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        std::size_t at = rest.find(File_Separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + File_Separator.size());
    }
    parts.push_back(rest);
    return parts;
}

} // namespace zvz::fuzz
