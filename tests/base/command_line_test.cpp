// The command line: which argument is the table, which go to GTK, and when the program prints
// help, its version or a mistake instead of opening a window.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Action = CommandLine::Action;
using Args = std::vector<std::string>;

std::string Show(const Args& args)
{
    std::string out;
    for (const std::string& a : args)
        out += "[" + a + "]";
    return out;
}

CommandLine Parse(const Args& args)
{
    Args raw = {"/usr/bin/tavrel"};
    raw.insert(raw.end(), args.begin(), args.end());
    return ParseCommandLine(raw);
}
} // namespace

TEST(CommandLine, RunsWithTheFirstPathAsTheTableAndGivesGtkItsOptions)
{
    struct Case
    {
        const char* what;
        Args args; // after the program name
        std::optional<std::string> table;
        Args ignored;
        Args toolkit;        // after the program name
        const char* message; // a part of the message; nullptr: none
    };
    const Case cases[] = {
        {"nothing", {}, std::nullopt, {}, {}, nullptr},
        {"a table", {"/shows/act1.tbl"}, "/shows/act1.tbl", {}, {}, nullptr},
        {"an empty argument is an empty path", {""}, "", {}, {}, nullptr},
        {"-- ends the options", {"--", "-odd-name.tbl"}, "-odd-name.tbl", {}, {}, nullptr},
        {"after -- our options are paths", {"--", "--help"}, "--help", {}, {}, nullptr},
        {"after -- GTK's are too", {"--", "--display", ":5"}, "--display", {":5"}, {}, "\":5\""},
        {"a second -- is a path", {"--", "a.tbl", "--"}, "a.tbl", {"--"}, {}, "\"--\""},
        {"GTK's value options, both spellings",
         {"--display", ":5", "--name=cues", "--class", "Tavrel", "--gtk-module=m1,m2", "a.tbl"},
         "a.tbl",
         {},
         {"--display", ":5", "--name=cues", "--class", "Tavrel", "--gtk-module=m1,m2"},
         nullptr},
        {"GTK's flag",
         {"--g-fatal-warnings", "a.tbl"},
         "a.tbl",
         {},
         {"--g-fatal-warnings"},
         nullptr},
        {"GTK's options after the table",
         {"a.tbl", "--display=:5"},
         "a.tbl",
         {},
         {"--display=:5"},
         nullptr},
        {"an empty value", {"--name=", "a.tbl"}, "a.tbl", {}, {"--name="}, nullptr},
        {"a value is the next argument whatever it looks like",
         {"--name", "--help", "--display", "--", "a.tbl"},
         "a.tbl",
         {},
         {"--name", "--help", "--display", "--"},
         nullptr},
        {"two tables",
         {"a.tbl", "b.tbl"},
         "a.tbl",
         {"b.tbl"},
         {},
         "opening \"a.tbl\"; ignored \"b.tbl\""},
        {"three tables, around GTK's options and --",
         {"a.tbl", "--name", "n", "b.tbl", "--", "-c.tbl"},
         "a.tbl",
         {"b.tbl", "-c.tbl"},
         {"--name", "n"},
         "ignored \"b.tbl\", \"-c.tbl\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.what) + ": " + Show(c.args));
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, Action::Run);
        EXPECT_EQ(line.table, c.table);
        EXPECT_EQ(line.ignored, c.ignored);
        Args toolkit = {"/usr/bin/tavrel"};
        toolkit.insert(toolkit.end(), c.toolkit.begin(), c.toolkit.end());
        EXPECT_EQ(line.toolkit, toolkit);
        if (c.message)
            EXPECT_NE(line.message.find(c.message), std::string::npos) << line.message;
        else
            EXPECT_EQ(line.message, "");
    }
}

// Reading stops at the first of --help, --version and a mistake.
TEST(CommandLine, HelpVersionAndMistakesDecideInTheirOrder)
{
    struct Case
    {
        Args args;
        Action action;
        const char* message; // a part of a mistake's message
    };
    const Case cases[] = {
        {{"--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"show.tbl", "--help"}, Action::Help, ""},
        {{"--display", ":5", "--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Version, ""},
        {{"--help", "--bogus"}, Action::Help, ""},
        {{"--bogus", "--help"}, Action::Misuse, "unknown option \"--bogus\""},
        {{"-odd-name.tbl"}, Action::Misuse, "unknown option \"-odd-name.tbl\""},
        {{"-"}, Action::Misuse, "unknown option \"-\""},
        {{"-h"}, Action::Misuse, "unknown option \"-h\""},
        {{"--help=1"}, Action::Misuse, "unknown option \"--help=1\""},
        {{"a.tbl", "--display"}, Action::Misuse, "the option --display needs a value"},
        {{"--gtk-module"}, Action::Misuse, "the option --gtk-module needs a value"},
        {{"--g-fatal-warnings=1"}, Action::Misuse, "unknown option \"--g-fatal-warnings=1\""},
        // Debian's GTK 3 leaves these in the arguments: there they would do nothing.
        {{"--sync"}, Action::Misuse, "\"--sync\""},
        {{"--screen", "0"}, Action::Misuse, "\"--screen\""},
        {{"--gtk-debug", "all"}, Action::Misuse, "\"--gtk-debug\""},
        {{"--gdk-debug=all"}, Action::Misuse, "\"--gdk-debug=all\""},
        // GTK's options are spelled exactly.
        {{"--DISPLAY", ":5"}, Action::Misuse, "\"--DISPLAY\""},
        {{"-display", ":5"}, Action::Misuse, "\"-display\""},
        {{"--displayx=:5"}, Action::Misuse, "\"--displayx=:5\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Show(c.args));
        const CommandLine line = Parse(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_NE(line.message.find(c.message), std::string::npos) << line.message;
        if (c.action != Action::Misuse)
        {
            EXPECT_EQ(line.message, "");
        }
    }
}

// The messages are printed after "tavrel: " and before a line end.
TEST(CommandLine, MessagesAreOneLine)
{
    for (const Args& raw : {Args{"tavrel", "--bogus"}, Args{"tavrel", "--name"},
                            Args{"tavrel", "a.tbl", "b.tbl", "c.tbl"}})
    {
        const CommandLine line = ParseCommandLine(raw);
        EXPECT_NE(line.message, "") << Show(raw);
        EXPECT_EQ(line.message.find('\n'), std::string::npos) << line.message;
    }
}

TEST(CommandLine, WithoutArgumentsAtAllTheToolkitStillGetsAProgramName)
{
    const CommandLine line = ParseCommandLine({});
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_FALSE(line.table);
    ASSERT_EQ(line.toolkit.size(), 1u);
    EXPECT_NE(line.toolkit[0], "");
}

// Every option the parser hands to GTK is in the help, with the synopsis and "--".
TEST(CommandLine, TheHelpNamesEveryOptionTheParserTakes)
{
    const std::string help = HelpText();
    EXPECT_EQ(help.rfind(UsageText(), 0), 0u) << "the help begins with the synopsis";
    EXPECT_NE(UsageText().find("tavrel [table]"), std::string::npos);
    for (const char* option : {"--help", "--version", "--display", "--name", "--class",
                               "--gtk-module", "--g-fatal-warnings"})
    {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        const Action action = ParseCommandLine({"tavrel", option, "value"}).action;
        EXPECT_NE(action, Action::Misuse) << option;
    }
    EXPECT_NE(help.find("  --  "), std::string::npos);
}

// A path that is not ASCII (Latin-1 bytes here) is the table as its bytes; the toolkit gets
// ASCII only, one argument for each of its own, so a value stays beside its option.
TEST(CommandLine, ArgumentsThatAreNotAsciiKeepTheirBytesAndTheirPlaces)
{
    const Args raw = {"/opt/caf\xc3\xa9/tavrel", "--name", "caf\xc3\xa9", "--display", ":1",
                      "/shows/\xe9t\xe9.tbl"};
    const CommandLine line = ParseCommandLine(raw);
    EXPECT_EQ(line.table, std::optional<std::string>("/shows/\xe9t\xe9.tbl"));

    const Args forToolkit = ArgumentsForToolkit(line.toolkit);
    ASSERT_EQ(forToolkit.size(), 5u);
    for (const std::string& argument : forToolkit)
        for (const char c : argument)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << argument;
    // Plain arguments reach the toolkit as they are; stand-ins differ from each other and from
    // anything typed.
    EXPECT_EQ(forToolkit[1], "--name");
    EXPECT_EQ(forToolkit[3], "--display");
    EXPECT_EQ(forToolkit[4], ":1");
    EXPECT_NE(forToolkit[0], forToolkit[2]);
    EXPECT_NE(forToolkit[2][0], '-');
}
