// Command-line arguments that are not ASCII pass the toolkit as stand-ins and keep their bytes.
#include "app/command_line.h"
#include "grid/text_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLine, ArgumentsThatAreNotAsciiComeBackWithTheirBytes)
{
    const std::vector<std::string> raw = {
        "tavrel", "/shows/caf\xc3\xa9.tbl", "/shows/\xe9t\xe9.tbl", "--display", ":1", "plain.tbl"};
    const std::vector<std::string> forToolkit = ArgumentsForToolkit(raw);
    ASSERT_EQ(forToolkit.size(), raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
    {
        for (const char c : forToolkit[i])
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << i;
        EXPECT_EQ(TextToBytes(ArgumentText(wxString(forToolkit[i]), raw)), raw[i]) << i;
    }
    // Plain arguments, GTK's options among them, reach the toolkit as they are.
    EXPECT_EQ(forToolkit[3], "--display");
    EXPECT_EQ(forToolkit[5], "plain.tbl");
}
