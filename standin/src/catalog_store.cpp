#include "catalog_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "controls.h"
#include "file_calls.h"

namespace standin::store {
namespace {

constexpr std::string_view kTempInfix = ".tmp.";

// Serialises the changes of this process's threads; the flock does the same
// between processes (it alone would do, but a mutex is cheaper than a
// descriptor per waiting thread).
std::mutex changeMutex;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

std::string reason(const std::string &path) {
    return std::string(strerror(errno)) + " (" + path + ")";
}

std::string joinPath(const std::string &folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

std::string homeFolder() {
    const char *home = getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    struct passwd entry;
    struct passwd *found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "";
}

// Flushes a folder's list of names, so that what was created, renamed or
// removed in it survives a crash of the machine. Only a folder opened for
// reading can be flushed: one that its user may write but not read (mode
// 0300) is left unflushed, as no program of that user could flush it, and
// what is made in it works all the same.
Failure syncFolder(const std::string &folder) {
    Descriptor listing(file_calls::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid()) return ok();
    if (file_calls::fsync(listing.get()) != 0) return fail(Error::kWriteFailed, reason(folder));
    return ok();
}

std::string parentOf(const std::string &path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the folder and any missing parents; each one created is flushed
// into its parent, or the first change could be lost with the folder. One
// whose flush fails is removed again, so that the next change makes and
// flushes it anew instead of finding it there.
Failure makeFolder(const std::string &folder) {
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        std::string prefix = folder.substr(0, at);
        if (mkdir(prefix.c_str(), 0777) == 0) {
            if (Failure failure = syncFolder(parentOf(prefix))) {
                rmdir(prefix.c_str());
                return failure;
            }
        } else if (errno != EEXIST) {
            return fail(Error::kCatalogFolder, reason(prefix));
        }
    }
    struct stat status;
    if (stat(folder.c_str(), &status) != 0) return fail(Error::kCatalogFolder, reason(folder));
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return fail(Error::kCatalogFolder, reason(folder));
    }
    return ok();
}

Failure readAll(int fd, unsigned char *into, size_t size, const std::string &path) {
    while (size > 0) {
        ssize_t got = file_calls::read(fd, into, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(Error::kReadFailed, reason(path));
        if (got == 0) return fail(Error::kDamagedFile, "the file ended early (" + path + ")");
        into += got;
        size -= static_cast<size_t>(got);
    }
    return ok();
}

Failure writeAll(int fd, const Header &header, const EntryBytes &entries, const std::string &path) {
    iovec pieces[2] = {{const_cast<unsigned char *>(header.data()), header.size()},
                       {const_cast<unsigned char *>(entries.data()), entries.size()}};
    int first = 0;
    while (first < 2) {
        ssize_t wrote = file_calls::writev(fd, pieces + first, 2 - first);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return fail(Error::kWriteFailed, reason(path));
        // Nothing written and no error: asking again would never end.
        if (wrote == 0) return fail(Error::kWriteFailed, "no byte could be written (" + path + ")");
        size_t left = static_cast<size_t>(wrote);
        while (first < 2 && left >= pieces[first].iov_len) {
            left -= pieces[first].iov_len;
            ++first;
        }
        if (first < 2) {
            pieces[first].iov_base = static_cast<unsigned char *>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
    return ok();
}

Failure readFile(Directory directory, const std::string &path, EntryBytes &entries) {
    entries.clear();
    // O_NONBLOCK: opening a FIFO (or a device) must not wait for a peer, so
    // that the check of its kind below is reached; a regular file's reads
    // ignore it.
    Descriptor file(file_calls::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        // No file yet (or no folder yet): an empty directory.
        if (errno == ENOENT) return ok();
        return fail(Error::kReadFailed, reason(path));
    }
    struct stat status;
    if (file_calls::fstat(file.get(), &status) != 0) return fail(Error::kReadFailed, reason(path));
    if (!S_ISREG(status.st_mode)) {
        return fail(Error::kForeignFile, "not a regular file (" + path + ")");
    }
    uint64_t fileSize = static_cast<uint64_t>(status.st_size);
    Header header{};
    size_t headerBytes = fileSize < kHeaderSize ? static_cast<size_t>(fileSize) : kHeaderSize;
    if (Failure failure = readAll(file.get(), header.data(), headerBytes, path)) return failure;
    size_t count = 0;
    if (Failure failure = checkHeader(directory, header, fileSize, path, count)) return failure;
    // Read into at once, so not zeroed first (see EntryBytes).
    entries.resize(count * entrySize(directory));
    if (Failure failure = readAll(file.get(), entries.data(), entries.size(), path)) return failure;
    return checkEntries(header, entries, path);
}

// Temporary files that a writer killed before its rename left behind. Only a
// writer holding the lock has one, so under the lock every one is stale.
void removeStaleTemporaries(const std::string &folder, Directory directory) {
    DIR *listing = opendir(folder.c_str());
    if (listing == nullptr) return;
    std::string prefix = std::string(fileName(directory)) + std::string(kTempInfix);
    while (dirent *item = readdir(listing)) {
        if (strncmp(item->d_name, prefix.c_str(), prefix.size()) == 0) {
            unlinkat(dirfd(listing), item->d_name, 0);
        }
    }
    closedir(listing);
}

void stopIfAsked() {
    switch (controls::stopBeforeRename()) {
        case VEMO_STOP_KILL:
            raise(SIGKILL);
            break;
        case VEMO_STOP_PAUSE:
            raise(SIGSTOP);
            break;
        case VEMO_STOP_NONE:
            break;
    }
}

// Writes the new file beside the old one and renames it into place; the
// flushes make the new directory survive a crash of the machine as well.
// Whatever fails before the rename fails the change and leaves the old file;
// once the rename is done, the change has been made.
Failure writeFile(const std::string &folder, Directory directory, const EntryBytes &entries) {
    std::string path = joinPath(folder, fileName(directory));
    std::string temporary = path + std::string(kTempInfix) + std::to_string(getpid());
    Header header = makeHeader(directory, entries);
    {
        Descriptor file(
            file_calls::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!file.valid()) return fail(Error::kWriteFailed, reason(temporary));
        Failure failure = writeAll(file.get(), header, entries, temporary);
        if (!failure && file_calls::fsync(file.get()) != 0) {
            failure = fail(Error::kWriteFailed, reason(temporary));
        }
        if (failure) {
            unlink(temporary.c_str());
            return failure;
        }
    }
    stopIfAsked();
    if (file_calls::rename(temporary.c_str(), path.c_str()) != 0) {
        Failure failure = fail(Error::kWriteFailed, reason(path));
        unlink(temporary.c_str());
        return failure;
    }
    // The new directory is in place and every reader sees it: the change is
    // made. A flush of the rename that fails cannot take it back, so it is no
    // failure of the change; it only leaves the change less sure to survive a
    // crash of the machine.
    static_cast<void>(syncFolder(folder));
    return ok();
}

Failure lockFolder(const std::string &folder, int &fd) {
    std::string path = joinPath(folder, kLockFileName);
    fd = file_calls::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fail(Error::kLockFailed, reason(path));
    while (flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        Failure failure = fail(Error::kLockFailed, reason(path));
        close(fd);
        fd = -1;
        return failure;
    }
    return ok();
}

// The whole of a change, under both locks. With edit empty, the entries
// given replace the directory unread.
Failure change(Directory directory, const Edit &edit, const EntryBytes *replacement) {
    std::string folder;
    if (Failure failure = catalogFolder(folder)) return failure;
    std::lock_guard<std::mutex> guard(changeMutex);
    if (Failure failure = makeFolder(folder)) return failure;
    int lockFd = -1;
    if (Failure failure = lockFolder(folder, lockFd)) return failure;
    Descriptor lock(lockFd);  // closing it drops the flock
    EntryBytes entries;
    if (replacement == nullptr) {
        std::string path = joinPath(folder, fileName(directory));
        if (Failure failure = readFile(directory, path, entries)) return failure;
        if (Failure failure = edit(entries)) return failure;
    }
    const EntryBytes &result = replacement ? *replacement : entries;
    if (result.size() / entrySize(directory) > kMaxEntries) {
        return fail(Error::kDirectoryFull, directoryName(directory));
    }
    removeStaleTemporaries(folder, directory);
    return writeFile(folder, directory, result);
}

}  // namespace

Failure catalogFolder(std::string &folder) {
    folder = controls::catalogFolderOverride();
    if (folder.empty()) {
        const char *chosen = getenv(kFolderVariable);
        if (chosen != nullptr) folder = chosen;
    }
    if (folder.empty()) {
        std::string home = homeFolder();
        if (home.empty()) {
            return fail(Error::kCatalogFolder,
                        std::string("no home folder; set ") + kFolderVariable);
        }
        folder = home + "/.vemo/catalog";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return ok();
}

Failure readDirectory(Directory directory, EntryBytes &entries) {
    std::string folder;
    if (Failure failure = catalogFolder(folder)) return failure;
    return readFile(directory, joinPath(folder, fileName(directory)), entries);
}

Failure changeDirectory(Directory directory, const Edit &edit) {
    return change(directory, edit, nullptr);
}

Failure replaceDirectory(Directory directory, const EntryBytes &entries) {
    return change(directory, Edit(), &entries);
}

}  // namespace standin::store
