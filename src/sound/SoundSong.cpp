/*
 * Turns a tracker file into a libopenmpt module and renders it to stereo frames on demand. load
 * reads the file into memory, parses it and hands the module to a new SoundSong, whose destructor
 * destroys it. Reads, order jumps and time seeks then act on that one module, so a jump changes
 * what the next read renders.
 */
#include "sound/SoundSong.h"

#include <libopenmpt/libopenmpt.h>

#include <cstdio>
#include <vector>

namespace halvane {

namespace {

// libopenmpt's own diagnostics would go to stderr; the reason of a failed load
// is reported through the error code instead.
void ignoreLog(const char*, void*) {}

bool readWholeFile(const std::string& fileName, long maxBytes, std::vector<unsigned char>& data,
                   std::string& reason) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        reason = "cannot open the file";
        return false;
    }
    // Stays -1 when the seek to the end fails, so that case and a failing ftell meet in the same
    // check below.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
    }
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        reason = "cannot read the file";
        return false;
    }
    if (size == 0) {
        std::fclose(file);
        reason = "the file is empty";
        return false;
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes still passes.
    if (size > maxBytes) {
        std::fclose(file);
        reason = "the file is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    data.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(data.data(), 1, data.size(), file);
    std::fclose(file);
    // A short read fails the load instead of passing a buffer with a zero-filled tail to the
    // parser.
    if (got != data.size()) {
        reason = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SoundSong> SoundSong::load(const std::string& fileName, int rate, long maxBytes,
                                           std::string& reason) {
    std::vector<unsigned char> data;
    if (!readWholeFile(fileName, maxBytes, data, reason)) {
        return nullptr;
    }
    int error = OPENMPT_ERROR_OK;
    const char* message = nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(data.data(), data.size(), ignoreLog,
                                                                nullptr, openmpt_error_func_ignore,
                                                                nullptr, &error, &message, nullptr);
    if (module == nullptr) {
        // The parser's own message is preferred, then the text of the error code, then a fixed
        // phrase, so the log line has a reason on each path.
        if (message != nullptr && message[0] != '\0') {
            reason = message;
        } else if (const char* text = openmpt_error_string(error); text != nullptr) {
            reason = text;
            openmpt_free_string(text);
        } else {
            reason = "not a module";
        }
        openmpt_free_string(message);
        return nullptr;
    }
    openmpt_free_string(message);
    // -1 repeats without end, so read does not run short at the end of the song.
    openmpt_module_set_repeat_count(module, -1);
    // Dithering draws random numbers: without it the same file always gives
    // the same samples.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    return std::unique_ptr<SoundSong>(new SoundSong(module, rate));
}

SoundSong::~SoundSong() {
    openmpt_module_destroy(module_);
}

int SoundSong::read(std::int16_t* out, int frameCount) {
    // A negative count would become a huge size_t in the cast below.
    if (frameCount <= 0) {
        return 0;
    }
    return static_cast<int>(openmpt_module_read_interleaved_stereo(
        module_, rate_, static_cast<std::size_t>(frameCount), out));
}

int SoundSong::orderCount() const {
    return openmpt_module_get_num_orders(module_);
}

bool SoundSong::setOrder(int order) {
    // With 10 orders, 0 to 9 pass; a module without orders refuses all.
    if (order < 0 || order >= orderCount()) {
        return false;
    }
    openmpt_module_set_position_order_row(module_, order, 0);
    return true;
}

double SoundSong::seekSeconds(double seconds) {
    return openmpt_module_set_position_seconds(module_, seconds < 0.0 ? 0.0 : seconds);
}

int SoundSong::currentOrder() const {
    return openmpt_module_get_current_order(module_);
}

}  // namespace halvane
