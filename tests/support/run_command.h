#pragma once
// Runs a program as a test's child process and collects what it printed: the
// one way the tests run the command line (and the tools they check it with).

#include <string>
#include <vector>

namespace testsupport {

struct CommandRun {
    int exitCode = -1; // -1: killed by a signal, or it did not finish in time
    std::string out;   // the bytes of standard output
    std::string err;
};

struct CommandSetup {
    std::string folder;                   // the working folder; empty: the test's own
    std::string input;                    // a file for standard input; empty: /dev/null
    std::vector<std::string> environment; // "NAME=VALUE" sets (also to nothing), "NAME" removes
    int timeoutSeconds = 120;             // then it is killed, and the run fails
};

// Runs argv[0] (looked up along PATH when it names no folder) with the rest as
// its arguments and waits for it to end, or for `setup.timeoutSeconds`. (On
// Windows it runs through the command interpreter, without the environment
// changes and the time limit.)
CommandRun runCommand(const std::vector<std::string>& argv, const CommandSetup& setup = {});

// Runs `script` with /bin/sh: "$0" is `zero`, "$1"... are `args`.
CommandRun runShell(const std::string& script, const std::string& zero, const std::vector<std::string>& args = {},
                    const CommandSetup& setup = {});

} // namespace testsupport
