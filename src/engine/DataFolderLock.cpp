// flock() on "airport.lock"; the holder writes its process id there so a refused start can name it.
#include "engine/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int why = errno;
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        std::string holder;
        for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) holder += buf[i];
        if (why == EWOULDBLOCK)
            error = "the data folder " + folder + " is in use by another running game" +
                    (holder.empty() ? std::string() : " (process " + holder + ")") +
                    "; quit that game first, or give this one another folder with --data-dir";
        else
            error = "cannot lock the data folder " + folder + ": " + std::strerror(why);
        return nullptr;
    }
    // Written over the last holder's id and then cut to length: cutting a file to nothing first makes
    // ext4 write it out to disk when it is closed, which costs a start milliseconds.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
        int cut = ::ftruncate(fd, static_cast<off_t>(pid.size()));
        (void)cut;  // the id only helps the message of a refused start
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
