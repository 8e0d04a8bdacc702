/*
 * Drives ffmpeg as a child process and reports failures as messages, with an empty string for
 * success. start opens a pipe and launches the encoder on its read end, writeFrame pushes raw
 * pixels into the write end, and finish closes that end and collects the exit status. mux belongs
 * after finish, because the silent video is complete only once the encoder has exited. pipe_ and
 * child_ record what is still open, and finish resets both.
 */
#include "VideoExport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace halvane::render {

namespace {

// Starts argv with its standard input on `stdinFd` (-1: unchanged); returns
// the child's id, or -1 with errno set.
pid_t spawn(const std::vector<std::string>& argv, int stdinFd, int closeInChild) {
    // The pointers refer to the strings in argv, and execvp needs the closing null pointer. The
    // list is built before fork so that the child need not allocate memory.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (stdinFd >= 0) {
            dup2(stdinFd, STDIN_FILENO);
            close(stdinFd);
        }
        // A pipe's reader sees the end of input only when each copy of the write end is closed,
        // including the one fork gave the child.
        if (closeInChild >= 0) {
            close(closeInChild);
        }
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit leaves alone the stdio buffers copied from the
        // parent, which could otherwise be written twice; waitFor then reports exit status 127.
        _exit(127);
    }
    return child;
}

std::string waitFor(pid_t child, const std::string& program) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated so that the child is still
    // collected.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return program + " could not be waited for: " + std::strerror(errno);
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return "";
    }
    if (WIFEXITED(status)) {
        return program + " failed with exit status " + std::to_string(WEXITSTATUS(status));
    }
    return program + " was stopped by a signal";
}

// Gives up to six significant digits without trailing zeros: 25.0 becomes 25 and 29.97 stays
// 29.97.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

std::string VideoExport::findFfmpeg() {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets an empty entry after a final colon be tried too; an empty entry means the
    // current directory.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/ffmpeg";
        struct stat info {};
        // A directory can pass the X_OK test as well, hence the test for a regular file.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string runProgram(const std::vector<std::string>& argv) {
    const pid_t child = spawn(argv, -1, -1);
    if (child < 0) {
        return argv[0] + " could not be started: " + std::strerror(errno);
    }
    return waitFor(child, argv[0]);
}

VideoExport::VideoExport(std::string ffmpeg, std::string silentVideo)
    : ffmpeg_(std::move(ffmpeg)), silentVideo_(std::move(silentVideo)) {}

VideoExport::~VideoExport() {
    if (pipe_ >= 0 || child_ > 0) {
        (void)finish();
    }
}

std::string VideoExport::start(int width, int height, double fps, int outWidth, int outHeight) {
    // A closed pipe must come back as an error, not end the process.
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> argv = {ffmpeg_,
                                     "-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "bgr0",
                                     "-s",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-r",
                                     number(fps),
                                     "-i",
                                     "pipe:0"};
    if (outWidth > 0) {
        argv.insert(argv.end(), {"-vf", "scale=" + std::to_string(outWidth) + ":" +
                                            std::to_string(outHeight) + ":flags=bicubic"});
    } else if (width % 2 != 0 || height % 2 != 0) {
        // yuv420p needs even sides: an odd display loses its last column or row.
        argv.insert(argv.end(), {"-vf", "crop=" + std::to_string(width & ~1) + ":" +
                                            std::to_string(height & ~1) + ":0:0"});
    }
    argv.insert(argv.end(), {"-an", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
                             "-pix_fmt", "yuv420p", "-f", "mp4", silentVideo_});
    int fds[2];
    // Close-on-exec keeps these descriptors out of programs started later; the copy that dup2
    // makes as the encoder's standard input does not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return std::string("no pipe to ffmpeg: ") + std::strerror(errno);
    }
    child_ = spawn(argv, fds[0], fds[1]);
    // close may change errno, so the reason for a failed fork is kept first.
    const int spawnError = errno;
    // With the parent's read end closed, a write after the encoder has exited fails instead of
    // filling a pipe nobody empties.
    close(fds[0]);
    if (child_ < 0) {
        close(fds[1]);
        return ffmpeg_ + " could not be started: " + std::strerror(spawnError);
    }
    pipe_ = fds[1];
    // Four bytes per pixel, so 1280 x 720 gives 3686400. The cast comes first so that the product
    // is computed in size_t.
    frameBytes_ = static_cast<std::size_t>(width) * height * 4;
    return "";
}

std::string VideoExport::writeFrame(const std::uint32_t* pixels) {
    // 0x00RRGGBB little-endian is the bytes B, G, R, 0: ffmpeg's bgr0.
    const char* bytes = reinterpret_cast<const char*>(pixels);
    std::size_t left = frameBytes_;
    while (left > 0) {
        // A pipe may take only part of a frame, so the loop advances by what was written.
        const ssize_t written = write(pipe_, bytes, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::string("ffmpeg stopped taking frames: ") + std::strerror(errno);
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return "";
}

std::string VideoExport::finish() {
    if (pipe_ >= 0) {
        // Closing must come before the wait: the encoder reads until its input ends, so waiting
        // with the pipe open could block forever.
        close(pipe_);
        pipe_ = -1;
    }
    if (child_ <= 0) {
        return "";
    }
    const pid_t child = child_;
    // Cleared before waiting, so a second call, such as the destructor's, does not wait for the
    // same child again.
    child_ = -1;
    return waitFor(child, "ffmpeg");
}

// The pictures are copied as already encoded and only the sound is compressed. -shortest ends the
// file with the shorter stream, and -y overwrites an existing output.
std::string VideoExport::mux(const std::string& ffmpeg, const std::string& silentVideo,
                             const std::string& wav, const std::string& output) {
    return runProgram({ffmpeg, "-nostdin",  "-hide_banner", "-loglevel", "error",      "-y",
                       "-i",   silentVideo, "-i",           wav,         "-map",       "0:v",
                       "-map", "1:a",       "-c:v",         "copy",      "-c:a",       "aac",
                       "-b:a", "192k",      "-shortest",    "-movflags", "+faststart", output});
}

}  // namespace halvane::render
