// flock() on the data folder itself, and on "airport.lock" in it, where the holder writes its process
// id so a refused start can name it. The folder's lock is the one that counts: the file can be
// deleted or replaced while a game runs, the folder it is in cannot be swapped under an open handle.
#include "engine/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

/// The digits at the start of the lock file: the id of the game that holds the folder, or "".
std::string HolderId(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    ::close(fd);
    std::string holder;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) holder += buf[i];
    return holder;
}

/// Why a flock() that failed with `why` refused the folder.
std::string Refusal(const std::string& folder, const std::string& lockFile, int why) {
    if (why != EWOULDBLOCK) return "cannot lock the data folder " + folder + ": " + std::strerror(why);
    std::string holder = HolderId(lockFile);
    return "the data folder " + folder + " is in use by another running game" +
           (holder.empty() ? std::string() : " (process " + holder + ")") +
           "; quit that game first, or give this one another folder with --data-dir";
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    std::string path = (std::filesystem::path(folder) / kFileName).string();
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = "cannot open the data folder " + folder + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(dirFd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        ::close(dirFd);
        error = Refusal(folder, path, why);
        return nullptr;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        ::close(dirFd);
        return nullptr;
    }
    // The file is locked too, for a game of an older version that knows only the file.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        ::close(fd);
        ::close(dirFd);
        error = Refusal(folder, path, why);
        return nullptr;
    }
    // Written over the last holder's id and then cut to length: cutting a file to nothing first makes
    // ext4 write it out to disk when it is closed, which costs a start milliseconds.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
        int cut = ::ftruncate(fd, static_cast<off_t>(pid.size()));
        (void)cut;  // the id only helps the message of a refused start
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(dirFd, fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
    if (dirFd_ >= 0) ::close(dirFd_);
}

}  // namespace engine
