/*
 * Checks the CSV form in both directions. AppendCsvRecord adds one record ending in CR LF and
 * quotes a field only when it has to. ReadCsv hands each field to a callback with its record and
 * field index, or returns false with a CsvError that carries a line number and a message. The Read
 * helper rebuilds the records from the callback and checks that fields arrive in order. A random
 * round trip then confirms that whatever the writer produces, the reader returns unchanged.
 */
#include "files/csv_form.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
using Records = std::vector<std::vector<std::string>>;

// The fields the reader hands on, put back into records; a field out of order fails the test.
bool Read(const std::string& bytes, Records& records, CsvError& error)
{
    // Cleared first, so records from an earlier call cannot mix with this read.
    records.clear();
    return ReadCsv(
        bytes,
        [&records](int record, int field, std::string_view text) {
            // A new record starts the first time the callback names the next record index.
            if (record == static_cast<int>(records.size()))
                records.emplace_back();
            // An ASSERT inside this void lambda returns only from the lambda. A field that arrives
            // out of order fails the test and is not stored, while reading goes on.
            ASSERT_EQ(record + 1, static_cast<int>(records.size()));
            ASSERT_EQ(field, static_cast<int>(records.back().size()));
            // The string_view is copied into an owned string here.
            records.back().emplace_back(text);
        },
        error);
}

// Each appended record carries its own line end, so plain concatenation gives a whole file.
std::string Write(const Records& records)
{
    std::string out;
    for (const auto& fields : records)
        AppendCsvRecord(out, fields);
    return out;
}
} // namespace

// Quoting is needed for a comma, a quote (which is doubled), CR, LF, a leading or trailing space
// or tab, or a leading byte order mark. Inner blanks, a later byte order mark and non-ASCII text
// stay bare.
TEST(CsvForm, WritesFieldsQuotedOnlyWhereTheyMustBe)
{
    const struct
    {
        std::vector<std::string> fields;
        std::string bytes;
    } cases[] = {
        {{"Intro", "00:00:10:00"}, "Intro,00:00:10:00\r\n"},
        {{"a,b", "c"}, "\"a,b\",c\r\n"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
        {{"one\r\ntwo", "x\ny", "x\ry"}, "\"one\r\ntwo\",\"x\ny\",\"x\ry\"\r\n"},
        {{" lead", "trail ", "\ttab", "mid dle", "in\tside"},
         "\" lead\",\"trail \",\"\ttab\",mid dle,in\tside\r\n"},
        {{"", "", ""}, ",,\r\n"},
        {{"a", ""}, "a,\r\n"},
        // A lone empty field is not left as a blank line, which some readers skip.
        {{""}, "\"\"\r\n"},
        {{}, "\"\"\r\n"},
        {{"caf\xC3\xA9", "\xE2\x82\xAC"}, "caf\xC3\xA9,\xE2\x82\xAC\r\n"},
        {{"-1"}, "-1\r\n"},
        {{"\xEF\xBB\xBFmark", "a\xEF\xBB\xBF"}, "\"\xEF\xBB\xBFmark\",a\xEF\xBB\xBF\r\n"},
    };
    for (const auto& c : cases)
    {
        // Starting from existing text shows that AppendCsvRecord appends rather than replaces.
        std::string out = "before\r\n";
        AppendCsvRecord(out, c.fields);
        EXPECT_EQ(out, "before\r\n" + c.bytes) << c.bytes;
    }
}

// CR LF, a lone LF and a lone CR each end a record. Inside quotes they are kept as they are. A
// final line break adds no record, but a blank line in the middle is a record of one empty field.
// A byte order mark is skipped only at the very start, so empty input or a lone mark gives no
// records.
TEST(CsvForm, ReadsRecordsFieldsQuotesAndLineBreaks)
{
    const struct
    {
        const char* what;
        std::string bytes;
        Records records;
    } cases[] = {
        {"CR LF ends", "a,b,c\r\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
        {"LF ends", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CR ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"mixed ends", "a\r\nb\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"last record without a line break", "a,b\r\nc", {{"a", "b"}, {"c"}}},
        {"comma in quotes", "\"a,b\",c\r\n", {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", {{"say \"hi\"", "\""}}},
        {"line breaks in quotes",
         "\"1\r\n2\",\"3\n4\",\"5\r6\"\r\nnext",
         {{"1\r\n2", "3\n4", "5\r6"}, {"next"}}},
        {"empty fields", ",,\r\n,\r\n", {{"", "", ""}, {"", ""}}},
        {"comma at the very end", "a,", {{"a", ""}}},
        {"quoted empty field", "a,\"\"\r\n\"\"\r\n", {{"a", ""}, {""}}},
        {"a blank line is a record of one empty field", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"ragged rows", "a\r\nb,c,d\r\ne,f\r\n", {{"a"}, {"b", "c", "d"}, {"e", "f"}}},
        {"spaces kept", " a , b \r\n", {{" a ", " b "}}},
        {"UTF-8 text",
         "caf\xC3\xA9,\"\xE2\x82\xAC \xF0\x9F\x8E\xAD\"",
         {{"caf\xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x8E\xAD"}}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "a,b\r\n",
         {{"a", "b"}}},
        {"byte order mark before a quote", "\xEF\xBB\xBF\"a\"", {{"a"}}},
        {"byte order mark later is text", "a,\xEF\xBB\xBF", {{"a", "\xEF\xBB\xBF"}}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}},
        {"empty file", "", {}},
        {"NUL is text", "a\0b,c"s, {{"a\0b"s, "c"}}},
    };
    for (const auto& c : cases)
    {
        Records records;
        CsvError error;
        EXPECT_TRUE(Read(c.bytes, records, error)) << c.what << ": " << error.what;
        EXPECT_EQ(records, c.records) << c.what;
    }
}

TEST(CsvForm, RefusesMalformedFilesSayingWhatAndOnWhichLine)
{
    const struct
    {
        std::string bytes;
        int line;
        const char* what; // a part of the text
    } cases[] = {
        {"a,b\r\n\"x\"y,z\r\n", 2, "after the closing quote"},
        {"\"ok\"\r\n\"multi\r\nline\r\n\" x", 4, "after the closing quote"},
        {"a\r\nb\r\n\"open\r\nmore\r\n", 3, "never closed"},
        {"a\rb\r\"c", 3, "never closed"},
        {"\"", 1, "never closed"},
        {"ab\"c", 1, "double quote inside a field"},
        {"a\n b \"c\"", 2, "double quote inside a field"},
        {"a\r\nb\xFF", 2, "not UTF-8"},
        {"\"a\nb\xC3\"", 2, "not UTF-8"},      // cut short by the quote
        {"x,\xC0\x80", 1, "not UTF-8"},        // overlong
        {"x\n\n\xED\xA0\x80", 3, "not UTF-8"}, // a surrogate
        {"\xE9t\xE9", 1, "not UTF-8"},         // Latin-1
        {"\xEF\xBB", 1, "not UTF-8"},          // a byte order mark cut short
    };
    for (const auto& c : cases)
    {
        Records records;
        CsvError error;
        EXPECT_FALSE(Read(c.bytes, records, error)) << c.bytes;
        EXPECT_EQ(error.line, c.line) << c.bytes;
        // The message only has to contain the expected phrase.
        EXPECT_NE(error.what.find(c.what), std::string::npos) << c.bytes << ": " << error.what;
    }
}

// The pieces cover everything that forces quoting, line ends alone and paired, a byte order mark,
// and the empty string. Every record gets at least one field, because a record of no fields is
// written as "" and reads back as one empty field.
TEST(CsvForm, WhatIsWrittenIsReadBack)
{
    const std::string pieces[] = {
        "a", "b",  ",",        "\"",           "\r", "\n",           "\r\n",
        " ", "\t", "\xC3\xA9", "\xE2\x82\xAC", "-1", "\xEF\xBB\xBF", ""};
    std::mt19937 random(11);
    for (int round = 0; round < 500; ++round)
    {
        Records records(1 + random() % 5);
        for (auto& fields : records)
        {
            fields.resize(1 + random() % 4);
            for (auto& field : fields)
                for (unsigned n = random() % 5; n > 0; --n)
                    field += pieces[random() % std::size(pieces)];
        }
        const std::string bytes = Write(records);
        Records back;
        CsvError error;
        // ASSERT stops at the first round that fails, with the bytes in the message.
        ASSERT_TRUE(Read(bytes, back, error)) << bytes << ": " << error.what;
        ASSERT_EQ(back, records) << bytes;
    }
}
