#include "core/common/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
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
    fs::path target = Fs_Path(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status))
        return Failure(path, "it is a folder");
    // The rename would replace a file the user protected, where writing into it would fail.
    constexpr fs::perms write_bits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (fs::is_regular_file(status) && (status.permissions() & write_bits) == fs::perms::none)
        return Failure(path, "the file is read-only");
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    static std::mt19937_64 rng{std::random_device{}()};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", static_cast<unsigned long long>(rng() & 0xFFFFFFFFu));
        temp = (dir / ("." + target.filename().string() + suffix)).string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST)
            return Failure(path, Folder_Reason(errno, dir));
    }
    if (fd < 0)
        return Failure(path, "no temporary file could be made");
    // Keep the permissions of the file we replace.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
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
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Failure(path, Reason(err));
    }
    return {};
}

} // namespace zvz
