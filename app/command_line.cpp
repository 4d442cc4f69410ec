/*
 * Splits the program's arguments into the table to open, the options handed to the GTK toolkit and
 * the extra paths to report, and supplies the usage, help and version texts. ParseCommandLine
 * walks the arguments once. Anything not starting with a dash, or anything after "--", is a path,
 * and --help or --version ends the walk at once. Only the toolkit options in the two lists are
 * accepted; any other dash argument is misuse. ArgumentsForToolkit separately rewrites arguments
 * that are not plain ASCII before they reach the toolkit, keeping their positions.
 */
#include "app/command_line.h"

#include "tavrel_version.h" // generated from the project version

#include <utility>

namespace
{
// Begins with a control character, so no option typed by hand looks like it.
const char* const kStandIn = "\x01tavrel-argument-";

// The options GTK 3 takes out of the arguments when it starts (gtk_init), as Debian builds it:
// its debugging options (--gtk-debug, --gdk-debug, ...) are not compiled in, and it does not
// take --sync or --screen at all. Anything it does not take stays in the arguments and does
// nothing there, so those are mistakes here.
const char* const kToolkitOptionsWithValue[] = {"--display", "--name", "--class", "--gtk-module"};
// Options that take no value; they go to the toolkit as they stand.
const char* const kToolkitFlags[] = {"--g-fatal-warnings"};

// Casting to unsigned char first makes bytes above 0x7f compare correctly where char is signed; an
// empty string counts as plain.
bool IsPlainAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    return true;
}

// Called with the text before any "=", so "--display=:1" and "--display" both match.
bool TakesValue(const std::string& option)
{
    for (const char* name : kToolkitOptionsWithValue)
        if (option == name)
            return true;
    return false;
}

bool IsToolkitFlag(const std::string& argument)
{
    for (const char* name : kToolkitFlags)
        if (argument == name)
            return true;
    return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A misuse result carries only its action and message; toolkit options and paths gathered so far
// are dropped.
CommandLine Misuse(std::string message)
{
    CommandLine line;
    line.action = CommandLine::Action::Misuse;
    line.message = std::move(message);
    return line;
}
} // namespace

// The program name always goes first in the toolkit list, defaulting to "tavrel" for an empty
// list, so the toolkit gets an argv-shaped list.
CommandLine ParseCommandLine(const std::vector<std::string>& raw)
{
    CommandLine line;
    line.toolkit.push_back(raw.empty() ? std::string("tavrel") : raw[0]);
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (size_t i = 1; i < raw.size(); ++i)
    {
        const std::string& argument = raw[i];
        // An empty argument counts as a path, while a lone "-" goes on as an option and ends as
        // unknown.
        if (optionsEnded || argument.empty() || argument[0] != '-')
        {
            paths.push_back(argument);
            continue;
        }
        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }
        // A fresh result is returned, so earlier toolkit options and paths are dropped; a misuse
        // found earlier on the line has already returned.
        if (argument == "--help" || argument == "--version")
        {
            CommandLine decided;
            decided.action =
                argument == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
            return decided;
        }
        if (IsToolkitFlag(argument))
        {
            line.toolkit.push_back(argument);
            continue;
        }
        // With "--name=cues", the option is "--name" and the argument passes whole. A bare
        // "--name" takes the next argument too, so "--name -x t.tbl" passes "--name" and "-x" and
        // opens t.tbl.
        const size_t equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (!TakesValue(option))
            return Misuse("unknown option " + Quoted(argument));
        line.toolkit.push_back(argument);
        if (equals != std::string::npos)
            continue;
        // As GTK does: the next argument is the value, even when it begins with "-".
        if (i + 1 == raw.size())
            return Misuse("the option " + option + " needs a value");
        // Advances i past the value, so the loop does not read it again as a path or an option.
        line.toolkit.push_back(raw[++i]);
    }
    // Only the first path opens. With a.tbl b.tbl c.tbl, the table is a.tbl and the message ends
    // with ignored "b.tbl", "c.tbl".
    if (!paths.empty())
    {
        line.table = paths.front();
        line.ignored.assign(paths.begin() + 1, paths.end());
    }
    // The message is set only when more than one path was given, and in that case the table holds
    // the first one.
    if (!line.ignored.empty())
    {
        line.message =
            "only one table opens at a time: opening " + Quoted(*line.table) + "; ignored ";
        for (size_t i = 0; i < line.ignored.size(); ++i)
            line.message += (i == 0 ? "" : ", ") + Quoted(line.ignored[i]);
    }
    return line;
}

// HelpText begins with this text, so both show the same usage lines.
std::string UsageText()
{
    return "Usage: tavrel [table]\n"
           "       tavrel [GTK option]... [--] [table]\n"
           "       tavrel --help | --version\n";
}

std::string HelpText()
{
    return UsageText() +
           "\n"
           "Edits show cue tables. Every save writes the table file (.tbl) and, beside it,\n"
           "its cue list (.txt).\n"
           "\n"
           "  table                 the table file to open; without it the window opens an\n"
           "                        empty, untitled table. A file that does not exist yet\n"
           "                        opens empty under its name, and Save creates it. Only one\n"
           "                        table opens: further paths are ignored.\n"
           "\n"
           "Options:\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n"
           "  --                    end of the options: the argument after it is the table,\n"
           "                        even when it begins with \"-\" (or write ./-name.tbl)\n"
           "\n"
           "GTK options, handed to the toolkit (a value follows \"=\" or comes as the next\n"
           "argument):\n"
           "  --display=DISPLAY     the X display to use\n"
           "  --name=NAME           the program name as the window manager sees it\n"
           "  --class=CLASS         the program class as the window manager sees it\n"
           "  --gtk-module=MODULES  load additional GTK modules\n"
           "  --g-fatal-warnings    make all GTK warnings fatal\n"
           "\n"
           "Any other argument that begins with \"-\" is an error.\n";
}

// The same four version parts as the About box, joined with dots.
std::string VersionText()
{
    return "tavrel " + std::to_string(TAVREL_VERSION_MAJOR) + "." +
           std::to_string(TAVREL_VERSION_MINOR) + "." + std::to_string(TAVREL_VERSION_PATCH) + "." +
           std::to_string(TAVREL_VERSION_BUILD);
}

// The output keeps the input's count and order. A non-ASCII entry at index 3 becomes the fixed
// prefix with "3" appended, which ties it to its position.
std::vector<std::string> ArgumentsForToolkit(const std::vector<std::string>& arguments)
{
    std::vector<std::string> out;
    out.reserve(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i)
        out.push_back(IsPlainAscii(arguments[i]) ? arguments[i] : kStandIn + std::to_string(i));
    return out;
}
