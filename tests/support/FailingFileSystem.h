#pragma once
// A file system that fails on demand, as a full disk or a refusing folder would: writes and
// appends beyond a budget of bytes, and single steps on chosen paths.

#include <cstddef>
#include <optional>
#include <string>

#include "support/ForwardingFileSystem.h"

namespace kw::test {

class FailingFileSystem : public ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;

    /// Bytes that writes and appends may still put on the disk; beyond them they fail with
    /// kErrorDiskFull. An atomic write then changes nothing; an append keeps what fitted.
    std::optional<std::size_t> bytesLeft;
    /// The budget holds only for paths with this end ("": for every path).
    std::string budgetFor;
    /// Paths (their ends) on which a step fails with kErrorAccessDenied; "" fails nothing.
    std::string failCreateDirectory, failDelete, failMoveTo;

    platform::WinError WriteFileAtomic(std::string_view path, std::string_view contents) override {
        if (!Fits(path, contents.size())) return platform::kErrorDiskFull;
        return ForwardingFileSystem::WriteFileAtomic(path, contents);
    }
    platform::WinError AppendFile(std::string_view path, std::string_view contents) override {
        if (Fits(path, contents.size())) return ForwardingFileSystem::AppendFile(path, contents);
        const std::size_t fitted = *bytesLeft;
        *bytesLeft = 0;
        if (fitted > 0)
            static_cast<void>(ForwardingFileSystem::AppendFile(path, contents.substr(0, fitted)));
        return platform::kErrorDiskFull;
    }
    platform::WinError CreateDirectory(std::string_view path) override {
        if (Matches(path, failCreateDirectory)) return platform::kErrorAccessDenied;
        return ForwardingFileSystem::CreateDirectory(path);
    }
    platform::WinError DeleteFile(std::string_view path) override {
        if (Matches(path, failDelete)) return platform::kErrorAccessDenied;
        return ForwardingFileSystem::DeleteFile(path);
    }
    platform::WinError Move(std::string_view from, std::string_view to) override {
        if (Matches(to, failMoveTo)) return platform::kErrorAccessDenied;
        return ForwardingFileSystem::Move(from, to);
    }

  private:
    /// Takes the bytes from the budget when they fit; an atomic write that does not fit uses
    /// none of it (its temporary file goes).
    bool Fits(std::string_view path, std::size_t bytes) {
        if (!bytesLeft || (!budgetFor.empty() && !path.ends_with(budgetFor))) return true;
        if (bytes > *bytesLeft) return false;
        *bytesLeft -= bytes;
        return true;
    }
    static bool Matches(std::string_view path, const std::string& end) {
        return !end.empty() && path.ends_with(end);
    }
};

}  // namespace kw::test
