/*
 * Turns the arguments into an exit status in stages: --help is answered before checkPaths looks at
 * the disk, so it needs no content folder, but a parse error comes before help.
 */
#include "CommandLine.h"

#include "DesktopShell.h"
#include "Options.h"

int CommandLine::run(const std::vector<std::string>& args, const std::string& exeDir, std::ostream& out,
                     std::ostream& err) {
    Options::Parsed parsed = Options::parse(args, exeDir);
    if (parsed.ok() && parsed.options.help) {
        out << Options::usage();
        return 0;
    }
    if (parsed.ok()) parsed.error = parsed.options.checkPaths();
    if (!parsed.ok()) {
        err << "plumette: " << parsed.error << "\n\n" << Options::usage();
        return kUsageError;
    }
    DesktopShell shell(parsed.options, out, err);
    return shell.run();
}
