/*
 * Opens host files for streamed writing and for read-only mapping, and hands them out as
 * OutputFile and MappedFile objects that own their descriptor or mapping. Both opens use
 * O_NOFOLLOW and O_NONBLOCK, then check the opened descriptor with fstat. Errors are reported as
 * Windows codes through FromErrno.
 */
#include "platform/posix/StreamedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/Descriptor.h"

namespace kw::platform {
namespace {

// Under O_NOFOLLOW, a link at the path makes open fail with ELOOP, which is reported as access
// denied.
WinError FromErrno(int err) { return err == ELOOP ? kErrorAccessDenied : WinErrorFromErrno(err); }

class PosixOutputFile : public OutputFile {
  public:
    explicit PosixOutputFile(Descriptor fd) : fd_(std::move(fd)) {}

    WinError Write(const char* data, std::size_t length) override {
        const int err = WriteAll(fd_.get(), {data, length});
        return err == 0 ? kErrorSuccess : FromErrno(err);
    }

    // Truncating does not move the descriptor's offset, so the seek is needed before the file can
    // be written again from its start.
    WinError Restart() override {
        if (::ftruncate(fd_.get(), 0) != 0 || ::lseek(fd_.get(), 0, SEEK_SET) != 0)
            return FromErrno(errno);
        return kErrorSuccess;
    }

    // The descriptor is released before closing, so the destructor cannot close it a second time.
    WinError Close() override {
        const int fd = fd_.release();
        if (fd >= 0 && ::close(fd) != 0) return FromErrno(errno);
        return kErrorSuccess;
    }

  private:
    Descriptor fd_;
};

class PosixMappedFile : public MappedFile {
  public:
    PosixMappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
    ~PosixMappedFile() override {
        if (size_ > 0) ::munmap(address_, size_);
    }
    std::string_view Contents() const override {
        return {static_cast<const char*>(address_), size_};
    }

  private:
    void* address_;
    std::size_t size_;
};

}  // namespace

std::unique_ptr<OutputFile> CreateOutputFile(const std::string& hostPath, WinError& error) {
    // Not truncated before the checks: an existing file that is not ours stays as it is.
    Descriptor fd(::open(hostPath.c_str(),
                         O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                         0600));
    if (!fd.ok()) {
        error = FromErrno(errno);
        return nullptr;
    }
    struct stat status;
    // The checks run on the opened descriptor, so a path swapped after the open cannot pass them.
    // A file with more than one link is refused because truncating it would empty its other names
    // too.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || status.st_nlink != 1) {
        error = kErrorAccessDenied;
        return nullptr;
    }
    if (::fchmod(fd.get(), 0600) != 0 || ::ftruncate(fd.get(), 0) != 0) {
        error = FromErrno(errno);
        return nullptr;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    error = kErrorSuccess;
    return std::make_unique<PosixOutputFile>(std::move(fd));
}

std::unique_ptr<MappedFile> MapHostFile(const std::string& hostPath, WinError& error) {
    const Descriptor fd(
        ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.ok()) {
        error = FromErrno(errno);
        return nullptr;
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = kErrorAccessDenied;
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* address = nullptr;
    // mmap refuses a length of 0, so an empty file keeps a null address and size 0, which the
    // destructor never unmaps.
    if (size > 0) {
        address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
        if (address == MAP_FAILED) {
            error = FromErrno(errno);
            return nullptr;
        }
    }
    error = kErrorSuccess;
    return std::make_unique<PosixMappedFile>(address, size);
}

}  // namespace kw::platform
