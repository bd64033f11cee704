// travin-config, the command a user types: the modes that need no window run
// here, with the standard library only, so that a call from a script costs
// about what any small program's start costs; the editor window, --report and
// --pdf are handed to the editor program (cli/editor_launch.h).

#include "cli/command_line.h"
#include "cli/editor_launch.h"
#include "cli/qt_options.h"
#include "cli/run_services.h"
#include "cli/standard_streams.h"

#include <iostream>

int main(int argc, char* argv[])
{
    cli::holdClosedStandardStreams();
    // The editor's toolkit options may lead (-platform NAME ...); they are
    // its own, and the modes without a window pass over them.
    const cli::SplitArguments split = cli::splitQtOptions(cli::commandLineArguments(argc, argv));
    const cli::Options options = cli::parse(split.program);
    if (cli::needsEditor(options.mode))
        return cli::runEditor(argc, argv, cli::messageLanguage(options));
    cli::keepStandardOutputErrors();
    return cli::finishOutput(cli::runWithoutWindow(options, std::cout, std::cerr),
                             cli::outputFailureStatus(options.mode), cli::messageLanguage(options));
}
