#pragma once
// The texts of the update window's download status line.

#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

struct Session;

/// `umrechnung_bytes`: a byte count with a unit, "0.49 KB", "976.5 KB", "0.98 MB": the number
/// is divided by 1024 while it is 1000 or more, formatted "0.00" and cut to five characters.
/// Below 1000 bytes it is a fraction of a KB.
std::string umrechnung_bytes(double wBytes, std::string_view decimalSeparator);
/// The same with the user's decimal separator.
std::string umrechnung_bytes(Session& ctx, double wBytes);

/// "Status:  " & bytes & " Bytes", while the server has announced no length.
std::string ReceivedStatus(std::int64_t received);

/// "Status:  hh:nn:ss  <received> von <length>  (##0.0 %)": `seconds` is the time left during
/// the download and the time taken at its end.
std::string ProgressStatus(std::int64_t seconds, double received, double length,
                           std::string_view decimalSeparator);

}  // namespace kw
