#include "core/common/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvz {
namespace fs = std::filesystem;

namespace {
std::function<bool(const std::string&)>& Fault_Hook()
{
    static std::function<bool(const std::string&)> hook;
    return hook;
}

std::string Reason(int err)
{
    return std::strerror(err);
}

Io_Result Failure(const std::string& path, const std::string& reason)
{
    return {false, "Cannot write the file " + path + ": " + reason};
}

// Why no file can be made in the target's folder; the bare system text ("No such file or
// directory") would not say which part of the path is wrong.
std::string Folder_Reason(int err, const fs::path& dir)
{
    const std::string folder = Utf8_Of(dir);
    if (err == ENOENT)
        return "the folder " + folder + " does not exist";
    if (err == ENOTDIR)
        return "the folder " + folder + " is not a folder";
    return "no file can be made in the folder " + folder + " (" + Reason(err) + ")";
}

// Follows a chain of symbolic links to the path a write must replace; a message when the
// chain cannot be followed.
std::optional<std::string> Resolve_Links(fs::path path, fs::path& target)
{
    constexpr int Max_Links = 40; // as the system's own limit on a path's links
    for (int hop = 0; hop < Max_Links; ++hop) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(path, ec);
        if (ec || !fs::is_symlink(st)) {
            target = path;
            return std::nullopt;
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec)
            return "the link cannot be read (" + ec.message() + ")";
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return "it is a chain of more than 40 symbolic links";
}

// Temporary files of a target are named "." + the start of its name + "~" + a hash of the
// whole name, then "." + the writer's process number + "." + a random part + ".tmp": short
// enough for any file-name limit, and a later write of the same target knows them.
std::string Temp_Stem(const std::string& name)
{
    constexpr std::size_t shown = 32;
    std::size_t cut = std::min(name.size(), shown);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;                        // not inside a UTF-8 sequence
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    char tail[16];
    std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(hash));
    std::string stem = ".";
    stem.append(name, 0, cut);
    stem.append(tail);
    return stem;
}

// Removes the temporary files of the target that writers killed before their rename left
// behind: those whose process no longer runs.
void Remove_Stale_Temps(const fs::path& dir, const std::string& stem)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = Utf8_Of(it->path().filename());
        if (name.size() <= stem.size() + 5 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.' ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        char* end_of_pid = nullptr;
        const long pid = std::strtol(name.c_str() + stem.size() + 1, &end_of_pid, 10);
        if (pid <= 0 || *end_of_pid != '.' || pid == static_cast<long>(::getpid()))
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}
} // namespace

fs::path Fs_Path(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8_Of(const fs::path& p)
{
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

void Set_Atomic_Write_Fault_Hook(std::function<bool(const std::string&)> hook)
{
    Fault_Hook() = std::move(hook);
}

bool File_Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(Fs_Path(path), ec);
}

bool Dir_Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(Fs_Path(path), ec);
}

std::string Path_Join(const std::string& dir, const std::string& name)
{
    std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    if (!dir.empty() && (dir.back() == '/' || dir.back() == static_cast<char>(fs::path::preferred_separator)))
        return dir + name;
    return dir + sep + name;
}

Io_Result Read_File(const std::string& path, std::string& bytes, std::size_t max_bytes)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {false, "Cannot read the file " + path + ": " + Reason(errno)};
    // The usual file, whose size is known, is read straight into place; the chunks below take
    // whatever else there is (a file that grew, a size the platform cannot tell).
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0 && static_cast<unsigned long>(size) <= max_bytes) {
            // One byte of room beyond: the XML reader appends a blank before parsing in place.
            bytes.reserve(static_cast<std::size_t>(size) + 1);
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (bytes.size() + n > max_bytes) {
            std::fclose(f);
            bytes.clear();
            return {false, "The file " + path + " is too large (more than " + std::to_string(max_bytes) + " bytes)"};
        }
        bytes.append(buffer, n);
    }
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed)
        return {false, "Cannot read the file " + path + ": " + Reason(err)};
    return {};
}

Io_Result Write_File_Atomic(const std::string& path, std::string_view bytes)
{
    // A link is followed, so that its target is replaced and the link stays a link.
    fs::path target;
    if (std::optional<std::string> fault = Resolve_Links(Fs_Path(path), target))
        return Failure(path, *fault);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status))
        return Failure(path, "it is a folder");
    // A device, a pipe or a socket is not a file to replace with one.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Failure(path, "it is not a regular file (a device, a pipe or a socket)");
    // The rename would replace a file the user protected, where writing into it would fail.
    constexpr fs::perms write_bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (fs::is_regular_file(status) && (status.permissions() & write_bits) == fs::perms::none)
        return Failure(path, "the file is read-only");
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    const std::string stem = Temp_Stem(Utf8_Of(target.filename()));
    Remove_Stale_Temps(dir, stem);
    static std::mt19937_64 rng{std::random_device{}()};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld.%08llx.tmp", static_cast<long>(::getpid()),
                      static_cast<unsigned long long>(rng() & 0xFFFFFFFFu));
        temp = Utf8_Of(dir / Fs_Path(stem + suffix));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST)
            return Failure(path, Folder_Reason(errno, dir));
    }
    if (fd < 0)
        return Failure(path, "no temporary file could be made");
    const std::string final_path = Utf8_Of(target);
    // Keep the permissions of the file we replace.
    struct stat old {};
    if (::stat(final_path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure(path, Reason(err));
    };
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failure(path, Reason(err));
    }
    if (Fault_Hook() && !Fault_Hook()(temp)) {
        ::unlink(temp.c_str());
        return Failure(path, "the write was interrupted");
    }
    if (std::rename(temp.c_str(), final_path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failure(path, Reason(err));
    }
    return {};
}

} // namespace zvz
