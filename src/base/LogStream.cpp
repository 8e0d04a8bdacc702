/*
 * Keeps one append stream that open() creates and close() or reset() drops; a null stream_ is the
 * closed state that the methods test. Text written while closed goes to a buffer that discards it,
 * so callers need no check of their own. A session is framed by dated banners, and appending keeps
 * earlier sessions until reset() empties the file.
 */
#include "base/LogStream.h"

#include <ctime>

#include "base/Error.h"

namespace halvane {

namespace {

// Discards everything; the target of writes while the log is closed.
class NullBuffer : public std::streambuf {
protected:
    // Returning end-of-file would mark the shared stream as bad; not_eof gives another value even
    // when c is itself end-of-file.
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::ostream& nullStream() {
    static NullBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

}  // namespace

logstream& logstream::instance() {
    // Leaving it alive lets destructors of other static objects still log during exit; the closing
    // banner therefore needs an explicit close().
    static logstream* holder = new logstream();  // never destroyed
    return *holder;
}

std::ostream& logstream::stream() {
    return stream_ ? *stream_ : nullStream();
}

void logstream::writeClosingBanner() {
    // Callers check stream_ first: it must not be null here.
    std::ostream& out = *stream_;
    out << '\n' << std::flush;
    out << "Closing log at " << dateText() << '\n' << std::flush;
    out << kDashLine << '\n' << std::flush;
}

void logstream::reset() {
    if (stream_) {
        writeClosingBanner();
        stream_.reset();
    }
    std::ofstream truncate(kFileName, std::ios::out | std::ios::trunc);
}

void logstream::open() {
    if (stream_) {
        return;
    }
    stream_ = std::make_unique<std::ofstream>(kFileName, std::ios::out | std::ios::app);
    if (!*stream_) {
        // Dropping the failed stream before the throw keeps isOpen() false, so later writes are
        // discarded and open() can be tried again.
        stream_.reset();
        throw error("logstream: could not open file for writing");
    }
    *stream_ << "Opening log on " << dateText() << '\n' << std::flush;
    *stream_ << kDashLine << '\n' << std::flush;
}

void logstream::close() {
    if (!stream_) {
        return;
    }
    writeClosingBanner();
    stream_.reset();
}

std::string dateText() {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The fields take 3+1+3+1+2+1+8+1+4 = 24 characters. The day is padded with a space, not a
    // zero, so the 7th gives "Dec  7" and the length stays the same.
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %04d", kDays[local.tm_wday],
                  kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text;
}

}  // namespace halvane
