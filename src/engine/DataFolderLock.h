// One running game per data folder: an advisory lock on the folder (and on a file in it), held for
// the life of the process. The kernel drops it when the process ends in any way, so a killed game never blocks
// the next start.
#pragma once

#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "airport.lock";

    /// Takes the folder's lock; none with `error` set when another process holds it or the lock
    /// file cannot be opened.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    DataFolderLock(int dirFd, int fd) : dirFd_(dirFd), fd_(fd) {}
    int dirFd_ = -1;  ///< the folder, locked
    int fd_ = -1;     ///< "airport.lock", locked and holding our process id
};

}  // namespace engine
