// The command line: which table to open, what is GTK's, and --help, --version and mistakes,
// all decided from the bytes the program was given before the toolkit starts, so that
// --help and --version need no display.
#ifndef TAVREL_COMMAND_LINE_H
#define TAVREL_COMMAND_LINE_H

#include <optional>
#include <string>
#include <vector>

struct CommandLine
{
    enum class Action
    {
        Run,     // open the window
        Help,    // print HelpText() to standard output, exit 0
        Version, // print VersionText() to standard output, exit 0
        Misuse,  // print the message and UsageText() to standard error, exit 2
    };
    Action action = Action::Run;
    // The table to open, as the bytes it was given; none when no path was given.
    std::optional<std::string> table;
    // Paths after the first: not opened.
    std::vector<std::string> ignored;
    // The program name and GTK's options with their values, in their order: what the toolkit
    // is started with. Nothing else reaches it.
    std::vector<std::string> toolkit;
    // Misuse: what is wrong. Run: a note that paths were ignored, or empty. One line, without
    // the program name.
    std::string message;
};

// Reads the arguments left to right. GTK's options (as GTK 3 on Debian takes them: --display,
// --name, --class and --gtk-module with a value, after "=" or as the next argument whatever it
// looks like, and the flag --g-fatal-warnings) go to the toolkit; any other argument beginning
// with "-" is a mistake, except "--", after which every argument is a path. The first of
// --help, --version or a mistake decides, and the arguments after it are not read.
CommandLine ParseCommandLine(const std::vector<std::string>& raw);

// The synopsis, for a mistake.
std::string UsageText();
// The synopsis, what the table does and every option, GTK's too.
std::string HelpText();
// "tavrel" and the full version, all four numbers.
std::string VersionText();

// The arguments to give the toolkit: plain ASCII ones as they are, others as ASCII stand-ins.
// The toolkit converts its arguments with the locale's conversion and drops one it cannot
// convert (in the "C" locale, any byte above 127), which would shift an option's value away
// from its option.
std::vector<std::string> ArgumentsForToolkit(const std::vector<std::string>& arguments);

#endif
