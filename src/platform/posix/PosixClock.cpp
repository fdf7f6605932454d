/*
 * Converts between Unix seconds and local calendar time with the host's zone through time,
 * localtime_r and mktime; tm_year counts from 1900 and tm_mon from zero, so both are shifted on
 * the way in and out.
 */
#include "platform/posix/PosixClock.h"

#include <time.h>

namespace kw::platform {

std::int64_t PosixClock::Now() { return static_cast<std::int64_t>(::time(nullptr)); }

LocalDateTime PosixClock::ToLocal(std::int64_t unixSeconds) {
    const time_t moment = static_cast<time_t>(unixSeconds);
    struct tm parts {};
    // A moment localtime_r cannot convert gives a value-initialised LocalDateTime.
    if (!::localtime_r(&moment, &parts)) return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::int64_t PosixClock::FromLocal(const LocalDateTime& local) {
    struct tm parts {};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    // mktime also normalises out-of-range fields instead of refusing them.
    parts.tm_isdst = -1;  // the zone's own rule for that date
    return static_cast<std::int64_t>(::mktime(&parts));
}

}  // namespace kw::platform
