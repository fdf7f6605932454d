/*
 * Every override passes its arguments unchanged to the wrapped file system and returns its result,
 * out parameters included, so a subclass changes only the calls it overrides itself. A subclass
 * that records or fails a call can still reach the real behaviour through inner(). The wrapped
 * file system is held by reference, not owned, and must outlive this object.
 */
#pragma once
// A file system that hands every call to another one; test fakes override the calls they
// record or fail.

#include <memory>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace kw::test {

class ForwardingFileSystem : public platform::FileSystem {
  public:
    // Keeps only a reference; nothing is copied from or taken over from inner.
    explicit ForwardingFileSystem(platform::FileSystem& inner) : inner_(inner) {}

    std::unique_ptr<platform::DirectoryListing> List(std::string_view folder,
                                                     platform::FindDetail detail,
                                                     platform::WinError& error) override {
        // The inner call fills the error out parameter, so the caller sees the error exactly as
        // the inner listing reported it.
        return inner_.List(folder, detail, error);
    }
    void ListSoon(std::string_view folder, platform::FindDetail detail,
                  platform::DeleteAheadRule deleteAhead) override {
        // deleteAhead arrives by value and is moved on to the inner call rather than copied again.
        inner_.ListSoon(folder, detail, std::move(deleteAhead));
    }
    std::vector<platform::DeletedAhead> SettleDeletionsAhead() override {
        return inner_.SettleDeletionsAhead();
    }
    std::optional<platform::FindData> Stat(std::string_view path) override {
        return inner_.Stat(path);
    }
    std::optional<std::uint32_t> GetAttributes(std::string_view path) override {
        return inner_.GetAttributes(path);
    }
    platform::WinError SetAttributes(std::string_view path, std::uint32_t attributes) override {
        return inner_.SetAttributes(path, attributes);
    }
    platform::WinError SetTimes(std::string_view path, const platform::FileTime& c,
                                const platform::FileTime& a, const platform::FileTime& w) override {
        return inner_.SetTimes(path, c, a, w);
    }
    platform::WinError DeleteFile(std::string_view path) override {
        return inner_.DeleteFile(path);
    }
    platform::WinError RemoveDirectory(std::string_view path) override {
        return inner_.RemoveDirectory(path);
    }
    platform::WinError CreateDirectory(std::string_view path) override {
        return inner_.CreateDirectory(path);
    }
    platform::WinError Move(std::string_view from, std::string_view to) override {
        return inner_.Move(from, to);
    }
    std::unique_ptr<platform::OverwriteFile> OpenForOverwrite(std::string_view path,
                                                              platform::WinError& error,
                                                              std::string& why) override {
        // The inner call writes both error and why; this layer adds no text of its own.
        return inner_.OpenForOverwrite(path, error, why);
    }
    bool CanOpenForWriting(std::string_view path) override {
        return inner_.CanOpenForWriting(path);
    }
    bool IsInUse(std::string_view path) override { return inner_.IsInUse(path); }
    bool IsInSharedFolder(std::string_view folder) override {
        return inner_.IsInSharedFolder(folder);
    }
    std::optional<std::string> ReadFile(std::string_view path, platform::WinError& error) override {
        return inner_.ReadFile(path, error);
    }
    platform::WinError WriteFileAtomic(std::string_view path, std::string_view contents) override {
        return inner_.WriteFileAtomic(path, contents);
    }
    platform::WinError AppendFile(std::string_view path, std::string_view contents) override {
        return inner_.AppendFile(path, contents);
    }
    std::optional<platform::EntryIdentity> IdentityOf(std::string_view path) override {
        return inner_.IdentityOf(path);
    }
    // The path conversions are forwarded as well, so a fake that fails file calls still maps paths
    // the way the inner file system does.
    std::string ToHostPath(std::string_view windowsPath) override {
        return inner_.ToHostPath(windowsPath);
    }
    std::string ToWindowsPath(std::string_view hostPath) override {
        return inner_.ToWindowsPath(hostPath);
    }
    std::string ToAccessPath(std::string_view windowsPath) override {
        return inner_.ToAccessPath(windowsPath);
    }

  protected:
    // Gives subclasses the wrapped file system, so an override can forward a call after recording
    // it, or fail it instead.
    platform::FileSystem& inner() { return inner_; }

  private:
    platform::FileSystem& inner_;
};

}  // namespace kw::test
