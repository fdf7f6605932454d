#pragma once
// A folder of the test's own under /tmp, removed with everything in it at the end.

#include <string>

namespace kw::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    /// path() + "/" + relative.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

/// Writes a host file, creating its folders.
void WriteHostFile(const std::string& path, const std::string& contents);
std::string ReadHostFile(const std::string& path);
bool HostExists(const std::string& path);

}  // namespace kw::test
