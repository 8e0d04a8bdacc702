/*
 * Runs the demo repeatedly on one host and decides after each run what follows: exit, another run,
 * or the idle screen. The order of the checks matters, because a shot's result, a quit, a restart
 * and an error can be pending together. When a run failed, the message to show is recovered from
 * the text of the log.
 */
#include "studio/Studio.h"

#include <cstdio>
#include <fstream>

#include "base/LogStream.h"
#include "shell/Player.h"

namespace halvane::studio {

std::vector<std::string> lastLoggedError() {
    std::ifstream in("logfile.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    const std::string dashes = kDashLine;
    // Searching from the end finds the most recent error when the log holds several.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].rfind("exeption : ", 0) != 0) {
            continue;
        }
        // The block before it: dash line, message lines, dash line, then
        // the handler's dash line right above the exeption line.
        std::vector<std::string> message;
        std::size_t end = i;
        // Steps up over the dash and blank lines, so `end` lies just past the last message line.
        while (end > 0 && (lines[end - 1] == dashes || lines[end - 1].empty())) {
            --end;
        }
        std::size_t begin = end;
        while (begin > 0 && lines[begin - 1] != dashes) {
            --begin;
        }
        // Reaching the top without an opening dash line means there is no complete block, and then
        // only the exeption line is returned.
        if (begin > 0) {
            message.assign(lines.begin() + static_cast<long>(begin),
                           lines.begin() + static_cast<long>(end));
        }
        // The prefix is 11 characters long. If the message ends in "NO FILE" and the log line is
        // "exeption : NO FILE", that line would repeat it and is left out.
        if (message.empty() || message.back() != lines[i].substr(11)) {
            message.push_back(lines[i]);
        }
        return message;
    }
    return {"THE RUN FAILED; SEE LOGFILE.TXT"};
}

int runStudio(StudioHost& host, const RunPlan& first) {
    RunPlan plan = first;
    for (;;) {
        host.beginRun(plan);
        const int status = runPlayer(host);
        host.endRun();
        // This comes before the quit check because writing a shot requests a quit whether or not
        // it succeeded; a failed write must still give the failure status.
        if (!host.shotWritten() && !host.shotProblem().empty()) {
            std::fprintf(stderr, "halvane-studio: %s\n", host.shotProblem().c_str());
            return kExitFailure;
        }
        // A successful shot also leaves the loop here, with status 0.
        if (host.quitRequested()) {
            return kExitNormal;
        }
        if (host.restartRequested()) {
            plan = *host.restartRequested();
            continue;
        }
        std::vector<std::string> message;
        if (status != kExitNormal) {
            message = lastLoggedError();
        }
        // The run ended by itself with the shot still owed. Nobody may be at the window to answer,
        // so this exits instead of idling.
        if (host.shotPending()) {
            std::fprintf(stderr, "halvane-studio: the demo %s before the shot's time\n",
                         status != kExitNormal ? "failed" : "ended");
            for (const std::string& line : message) {
                std::fprintf(stderr, "  %s\n", line.c_str());
            }
            return kExitFailure;
        }
        const std::optional<RunPlan> next = host.idle(message);
        if (!next) {
            return kExitNormal;
        }
        plan = *next;
    }
}

}  // namespace halvane::studio
