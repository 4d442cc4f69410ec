/*
 * Tests the cue list's cell checks: which texts are time codes, and which problem a cell has given
 * its column label and whether its file exists. It also tests the status line that explains a
 * cell.
 */
#include "table/cell_checks.h"

#include <gtest/gtest.h>

TEST(CellChecks, ValidTimeCodes)
{
    // A time code is four two-digit fields split by colons, with hours 00-23, minutes and seconds
    // 00-59 and frames 00-29. A short field, a fifth field, another separator or a leading space
    // each fail.
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"00:00:00:00", true},
        {"23:59:59:29", true},
        {"24:00:00:00", false},
        {"00:60:00:00", false},
        {"00:00:60:00", false},
        {"00:00:00:30", false},
        {"1:02:03:04", false},
        {"01:02:03:04:05", false},
        {"01-02-03-04", false},
        {"0a:00:00:00", false},
        {"", false},
        {" 1:02:03:04", false},
        {"99:99:99:99", false},
        {"12:34:56:29", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidTimeCode(c.text), c.valid) << c.text;
}

TEST(CellChecks, ProblemsByColumnKind)
{
    // Only a "(time)" label asks for a time code, so the same text passes under "(date)" or a
    // plain label. An empty time cell is fine. A file is missing only when the text is not empty
    // and its state is Missing, not Unknown.
    const struct
    {
        const char* label;
        const char* text;
        FileState file;
        CellProblem problem;
    } cases[] = {
        {"Start(time)", "00:00:10:00", FileState::Unknown, CellProblem::None},
        {"Start(time)", "00:00:10:30", FileState::Unknown, CellProblem::BadTimeCode},
        {"Start(time)", "", FileState::Unknown, CellProblem::None},
        {"Start(time)", "soon", FileState::Unknown, CellProblem::BadTimeCode},
        {"Day(date)", "99:99:99:99", FileState::Unknown, CellProblem::None},
        {"Cue", "25:00:00:00", FileState::Unknown, CellProblem::None},
        {"Clip(file)", "/m/a.wav", FileState::Missing, CellProblem::MissingFile},
        {"Clip(file)", "/m/a.wav", FileState::Exists, CellProblem::None},
        {"Clip(file)", "/m/a.wav", FileState::Unknown, CellProblem::None},
        {"Clip(file)", "", FileState::Missing, CellProblem::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProblemOf(c.label, c.text, c.file), c.problem) << c.label << " " << c.text;
}

TEST(CellChecks, StatusLineExplainsTheCell)
{
    // The expected values hold hours, minutes, seconds and frames in one byte each: 23:59:59:29
    // gives 0x17 3B 3B 1D, and 200 hours puts 0xC8 in the top byte, which reads as a negative
    // number. Invalid fields still land in their byte, as 99 frames gives 0x63.
    const struct
    {
        const char* label;
        const char* text;
        FileState file;
        const char* line;
    } cases[] = {
        {"Start(time)", "00:00:10:00", FileState::Unknown, "Cue list value: 2560 (0x00000A00)"},
        {"Start(time)", "23:59:59:29", FileState::Unknown,
         "Cue list value: 389757725 (0x173B3B1D)"},
        {"Start(time)", "00:00:00:99", FileState::Unknown,
         "Cue list value: 99 (0x00000063)  -  Not a valid timecode: hours 00-23, minutes and "
         "seconds 00-59, frames 00-29"},
        {"Start(time)", "200:00:00:00", FileState::Unknown,
         "Cue list value: -939524096 (0xC8000000)  -  Not a valid timecode: hours 00-23, minutes "
         "and seconds 00-59, frames 00-29"},
        {"Start(time)", "soon", FileState::Unknown,
         "Cue list value: written as text  -  Not a valid timecode: hours 00-23, minutes and "
         "seconds 00-59, frames 00-29"},
        {"Start(time)", "", FileState::Unknown, ""},
        {"Cue", "00:00:10:00", FileState::Unknown, ""},
        {"Clip(file)", "/m/a.wav", FileState::Missing, "File not found: /m/a.wav"},
        {"Clip(file)", "/m/a.wav", FileState::Exists, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusLine(c.label, c.text, c.file), c.line) << c.label << " " << c.text;
}
