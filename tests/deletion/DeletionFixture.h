#pragma once
// Fixtures of the deletion tests: a context over a test prefix whose services can be swapped,
// a clock fixed in time, and a file system that records (and can fail) the overwrite steps.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "session/Session.h"
#include "support/ForwardingFileSystem.h"
#include "support/TestPrefix.h"
#include "text/TextCodec.h"

namespace kw::test {

/// A clock standing still at `now`; local time is UTC.
class FixedClock : public platform::Clock {
  public:
    std::int64_t now = 0;
    std::int64_t Now() override { return now; }
    platform::LocalDateTime ToLocal(std::int64_t seconds) override {
        const time_t t = static_cast<time_t>(seconds);
        struct tm u;
        gmtime_r(&t, &u);
        return {u.tm_year + 1900, u.tm_mon + 1, u.tm_mday, u.tm_hour, u.tm_min, u.tm_sec};
    }
    std::int64_t FromLocal(const platform::LocalDateTime& l) override {
        struct tm u = {};
        u.tm_year = l.year - 1900;
        u.tm_mon = l.month - 1;
        u.tm_mday = l.day;
        u.tm_hour = l.hour;
        u.tm_min = l.minute;
        u.tm_sec = l.second;
        return timegm(&u);
    }
};

/// Random bytes that are all the same value: names and overwrite bytes become predictable.
class ConstantRandom : public platform::RandomSource {
  public:
    std::uint8_t value = 0x41;
    void Fill(std::uint8_t* data, std::size_t length) override {
        for (std::size_t i = 0; i < length; ++i) data[i] = value;
    }
};

/// One overwrite pass as the file saw it.
struct Pass {
    std::vector<std::size_t> writeSizes;
    std::string bytes;  ///< everything written in this pass, in order
    bool flushedAfterEveryWrite = true;
};

/// Forwards to the real file system and records the overwrite of each opened file; a step
/// named in `failStep` ("open", "write", "flush", "seek", "close", "rmdir") fails instead.
class RecordingFileSystem : public ForwardingFileSystem {
  public:
    using ForwardingFileSystem::ForwardingFileSystem;

    std::string failStep;
    std::vector<std::string> events;  ///< "open P", "close P", "delete P", "move A B", "rmdir P"
    std::vector<Pass> passes;
    int seeks = 0;
    std::vector<std::string> contentsAtClose;  ///< the file's bytes right after each close

    platform::WinError DeleteFile(std::string_view path) override {
        events.push_back("delete " + std::string(path));
        return ForwardingFileSystem::DeleteFile(path);
    }
    platform::WinError RemoveDirectory(std::string_view path) override {
        events.push_back("rmdir " + std::string(path));
        if (failStep == "rmdir") return platform::kErrorAccessDenied;
        return ForwardingFileSystem::RemoveDirectory(path);
    }
    platform::WinError Move(std::string_view from, std::string_view to) override {
        const platform::WinError error = ForwardingFileSystem::Move(from, to);
        if (error == platform::kErrorSuccess)
            events.push_back("move " + std::string(from) + " " + std::string(to));
        return error;
    }
    std::unique_ptr<platform::OverwriteFile> OpenForOverwrite(std::string_view path,
                                                              platform::WinError& error,
                                                              std::string& why) override;

  private:
    friend class RecordingOverwriteFile;
};

class RecordingOverwriteFile : public platform::OverwriteFile {
  public:
    RecordingOverwriteFile(RecordingFileSystem& owner, std::string path,
                           std::unique_ptr<platform::OverwriteFile> inner)
        : owner_(owner), path_(std::move(path)), inner_(std::move(inner)) {}
    std::uint64_t Size() const override { return inner_->Size(); }
    platform::WinError Write(const std::uint8_t* data, std::size_t length) override {
        if (owner_.failStep == "write") return platform::kErrorWriteFault;
        if (startsPass_) owner_.passes.emplace_back();
        startsPass_ = false;
        Pass& pass = owner_.passes.back();
        if (unflushed_) pass.flushedAfterEveryWrite = false;
        unflushed_ = true;
        pass.writeSizes.push_back(length);
        pass.bytes.append(reinterpret_cast<const char*>(data), length);
        return inner_->Write(data, length);
    }
    platform::WinError Flush() override {
        if (owner_.failStep == "flush") return platform::kErrorWriteFault;
        unflushed_ = false;
        return inner_->Flush();
    }
    platform::WinError SeekToStart() override {
        if (owner_.failStep == "seek") return platform::kErrorInvalidParameter;
        if (unflushed_ && !owner_.passes.empty())
            owner_.passes.back().flushedAfterEveryWrite = false;
        startsPass_ = true;
        ++owner_.seeks;
        return inner_->SeekToStart();
    }
    platform::WinError Close() override {
        const platform::WinError error = inner_->Close();
        owner_.events.push_back("close " + path_);
        platform::WinError readError = platform::kErrorSuccess;
        owner_.contentsAtClose.push_back(owner_.inner().ReadFile(path_, readError).value_or(""));
        if (owner_.failStep == "close") return platform::kErrorInvalidHandle;
        return error;
    }

  private:
    RecordingFileSystem& owner_;
    std::string path_;
    std::unique_ptr<platform::OverwriteFile> inner_;
    bool startsPass_ = true;
    bool unflushed_ = false;
};

inline std::unique_ptr<platform::OverwriteFile> RecordingFileSystem::OpenForOverwrite(
    std::string_view path, platform::WinError& error, std::string& why) {
    if (failStep == "open") {
        error = platform::kErrorAccessDenied;
        return nullptr;
    }
    auto file = ForwardingFileSystem::OpenForOverwrite(path, error, why);
    if (!file) return nullptr;
    events.push_back("open " + std::string(path));
    return std::make_unique<RecordingOverwriteFile>(*this, std::string(path), std::move(file));
}

/// The error log as UTF-8 text.
inline std::string ErrorLogText(const TestPrefix& prefix) {
    return Cp1252ToUtf8(prefix.ErrorLog());
}

/// Sets a host file's last-write (and access) time without following a link.
inline void SetHostWriteTime(const std::string& hostPath, std::int64_t seconds) {
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                      {static_cast<time_t>(seconds), 0}};
    utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace kw::test
