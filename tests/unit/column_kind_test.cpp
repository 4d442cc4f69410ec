/*
 * Checks how a column label maps to a column kind. The lower-case suffixes "(file)", "(date)" and
 * "(time)" decide the kind, with a fixed precedence. SplitLabel takes the deciding suffix out and
 * ComposeLabel appends one, and the checks confirm the two undo each other whenever the label's
 * suffixes allow it. The file also checks the separate boolean column tests, the colour of each
 * kind, and that KindSuffixesOf keeps enough of a label to answer every kind rule the same way.
 * Fixed seeds make the random cases repeat on every run.
 */
#include "table/column_kind.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// A label together with the name and kind that SplitLabel is expected to give for it.
struct SplitCase
{
    std::string label;
    std::string name;
    ColumnKind kind;
};

// The reverse of SplitCase: a name and kind go in and the expected label comes out. The field
// order differs, so each brace list must follow this declaration.
struct ComposeCase
{
    std::string name;
    ColumnKind kind;
    std::string label;
};
} // namespace

TEST(ColumnKind, SuffixesAreExact)
{
    EXPECT_STREQ(KindSuffix(ColumnKind::Plain), "");
    EXPECT_STREQ(KindSuffix(ColumnKind::File), "(file)");
    EXPECT_STREQ(KindSuffix(ColumnKind::Date), "(date)");
    EXPECT_STREQ(KindSuffix(ColumnKind::Time), "(time)");
}

// The kind follows a fixed precedence whatever the order of the suffixes in the label, and only
// the exact lower-case suffix counts.
TEST(ColumnKind, KindOfLabelPrecedenceAndCase)
{
    // Position never matters, only precedence: "(file)" beats "(date)", which beats "(time)", as
    // "A(time)(file)" and "(time)x(date)" show. A suffix must match exactly, so "( time)" and
    // "(TIME)" stay plain, while "((time))" still holds "(time)".
    const std::vector<std::pair<std::string, ColumnKind>> cases = {
        {"Start", ColumnKind::Plain},          {"", ColumnKind::Plain},
        {"Sound(file)", ColumnKind::File},     {"(file)Sound", ColumnKind::File},
        {"Cue Time (time)", ColumnKind::Time}, {"Day(date)", ColumnKind::Date},
        {"A(date)(file)", ColumnKind::File},   {"A(time)(file)", ColumnKind::File},
        {"(time)x(date)", ColumnKind::Date},   {"Clip(File)", ColumnKind::Plain},
        {"T(TIME)", ColumnKind::Plain},        {"(time", ColumnKind::Plain},
        {"time)", ColumnKind::Plain},          {"( time)", ColumnKind::Plain},
        {"((time))", ColumnKind::Time},
    };
    for (const auto& [label, kind] : cases)
        EXPECT_EQ(KindOfLabel(label), kind) << label;
}

// Only the first occurrence of the deciding suffix is removed. "x(time)y(time)" keeps its second
// "(time)", and lower-ranked suffixes such as the "(time)" in "(time)B(date)" stay in the name.
// The text around a removed suffix is joined unchanged, so " a (file) b " ends with two spaces
// together.
TEST(ColumnKind, SplitLabelRemovesFirstOwnSuffixOnly)
{
    const std::vector<SplitCase> cases = {
        {"Sound(file)", "Sound", ColumnKind::File},
        {"Cue Time (time)", "Cue Time ", ColumnKind::Time},
        {"Start", "Start", ColumnKind::Plain},
        {"(time)Start", "Start", ColumnKind::Time},
        {"A(date)(file)", "A(date)", ColumnKind::File},
        {"Clip(File)", "Clip(File)", ColumnKind::Plain},
        {"(date)", "", ColumnKind::Date},
        {"x(time)y(time)", "xy(time)", ColumnKind::Time},
        {"(time)B(date)", "(time)B", ColumnKind::Date},
        {" a (file) b ", " a  b ", ColumnKind::File},
        {"", "", ColumnKind::Plain},
    };
    for (const SplitCase& c : cases)
    {
        const LabelParts parts = SplitLabel(c.label);
        EXPECT_EQ(parts.name, c.name) << c.label;
        EXPECT_EQ(parts.kind, c.kind) << c.label;
    }
}

// The suffix always goes at the end, even after another suffix already in the name. Plain appends
// nothing.
TEST(ColumnKind, ComposeLabelAppendsSuffix)
{
    const std::vector<ComposeCase> cases = {
        {"Sound", ColumnKind::File, "Sound(file)"},
        {"Cue Time ", ColumnKind::Date, "Cue Time (date)"},
        {"Start", ColumnKind::Time, "Start(time)"},
        {"Start", ColumnKind::Plain, "Start"},
        {"A(date)", ColumnKind::File, "A(date)(file)"},
        {"A(date)", ColumnKind::Plain, "A(date)"},
        {"", ColumnKind::Date, "(date)"},
        {"", ColumnKind::Plain, ""},
    };
    // The failure message prints the kind through KindNumber.
    for (const ComposeCase& c : cases)
        EXPECT_EQ(ComposeLabel(c.name, c.kind), c.label) << c.name << " " << KindNumber(c.kind);

    // Dropping the file kind of "A(date)(file)" leaves a label that reads as a date column.
    EXPECT_EQ(KindOfLabel(ComposeLabel(SplitLabel("A(date)(file)").name, ColumnKind::Plain)),
              ColumnKind::Date);
}

// Labels composed from a random name and kind split back into that name and kind, and compose
// back into the same label, whenever the appended suffix is the one the label is read by: the
// name holds neither the same suffix nor one that takes precedence.
TEST(ColumnKind, ComposedLabelsSplitBack)
{
    // Besides whole suffixes and wrong-case ones, the fragments include pieces that join into a
    // suffix across a boundary, such as "(fil" then "e)" or "(" then "date)". The check below
    // searches the assembled name, so such suffixes count too.
    const std::vector<std::string> fragments = {"(file)", "(date)", "(time)",   "(File)", "(TIME)",
                                                "(",      ")",      "a",        " ",      "file",
                                                "(fil",   "e)",     "\xc3\xa9", "date)",  "(ti"};
    const std::vector<ColumnKind> kinds = {ColumnKind::Plain, ColumnKind::File, ColumnKind::Date,
                                           ColumnKind::Time};
    std::mt19937 rng(20240611);
    // Counts the labels actually checked per kind, so the test fails if the filter below skips too
    // many of one kind.
    int checked[4] = {0, 0, 0, 0};
    for (int i = 0; i < 5000; ++i)
    {
        std::string name;
        const int n = static_cast<int>(rng() % 7);
        for (int k = 0; k < n; ++k)
            name += fragments[rng() % fragments.size()];
        const ColumnKind kind = kinds[rng() % kinds.size()];
        const std::string label = ComposeLabel(name, kind);

        // The suffixes that would be found before the appended one, or instead of it.
        bool readByAppended = true;
        // A suffix found in the name spoils the round trip in two cases. With Plain nothing is
        // appended, so any suffix in the name would give the label a kind. Otherwise the
        // comparison k <= kind treats enum order as precedence: for "A(file)" with kind Date, File
        // <= Date, so the label "A(file)(date)" would read as File and is skipped.
        for (ColumnKind k : {ColumnKind::File, ColumnKind::Date, ColumnKind::Time})
        {
            const bool inName = name.find(KindSuffix(k)) != std::string::npos;
            if (inName && (kind == ColumnKind::Plain || k <= kind))
                readByAppended = false;
        }
        if (!readByAppended)
            continue;

        ++checked[KindNumber(kind)];
        const LabelParts parts = SplitLabel(label);
        EXPECT_EQ(parts.kind, kind) << label;
        EXPECT_EQ(parts.name, name) << label;
        // Composing the split parts gives back the exact label, so no characters are lost or
        // moved.
        EXPECT_EQ(ComposeLabel(parts.name, parts.kind), label);
    }
    // With 5000 names and four kinds, each kind must have more than 100 labels that passed the
    // filter.
    for (int k = 0; k < 4; ++k)
        EXPECT_GT(checked[k], 100) << "too few labels of kind " << k;
}

// Unlike KindOfLabel, these tests ignore precedence and each only asks whether its suffix appears.
// "X(file)(time)" is therefore a file, a date-or-time and a time column at once.
// IsDateOrTimeColumn accepts either suffix, and the match is case-sensitive.
TEST(ColumnKind, ColumnTestsLookForSuffixesAnywhere)
{
    struct Case
    {
        std::string label;
        bool file, dateOrTime, time;
    };
    const std::vector<Case> cases = {
        {"Start", false, false, false},
        {"Sound(file)", true, false, false},
        {"Day(date)", false, true, false},
        {"Cue (time)", false, true, true},
        {"X(file)(time)", true, true, true},
        {"(date)X(file)", true, true, false},
        {"(Time)(FILE)(Date)", false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsFileColumn(c.label), c.file) << c.label;
        EXPECT_EQ(IsDateOrTimeColumn(c.label), c.dateOrTime) << c.label;
        EXPECT_EQ(IsTimeColumn(c.label), c.time) << c.label;
    }
}

// Each kind has a fixed pure colour, and Plain is black.
TEST(ColumnKind, KindColours)
{
    EXPECT_EQ(KindColour(ColumnKind::File), (Rgb{255, 0, 0}));
    EXPECT_EQ(KindColour(ColumnKind::Date), (Rgb{0, 255, 0}));
    EXPECT_EQ(KindColour(ColumnKind::Time), (Rgb{0, 0, 255}));
    EXPECT_EQ(KindColour(ColumnKind::Plain), (Rgb{0, 0, 0}));
}

// The suffixes alone stand for the label in every kind rule, so the grid can keep them instead of
// searching a label of any length each time a cell is drawn.
TEST(ColumnKind, KindSuffixesReadAsTheLabel)
{
    // The labels include overlapping parentheses ("(fi(le)", "(tim(time)"), a repeated suffix,
    // bytes that are not UTF-8 around a suffix, and a 100000-character label, so the reduced form
    // must not depend on label length.
    const std::string labels[] = {
        "",
        "Start",
        "Sound(file)",
        "(file)Sound",
        "Cue Time (time)",
        "Day(date)",
        "A(date)(file)",
        "(time)x(date)",
        "Clip(File)",
        "(time",
        "((time))",
        "(date)(time)",
        "x(time)y(file)z",
        "(fi(le)",
        "(file)(file)",
        "(tim(time)",
        "\xff(date)\xfe",
        std::string(100000, 'a') + "(time)",
    };
    for (const std::string& label : labels)
    {
        const std::string suffixes = KindSuffixesOf(label);
        EXPECT_EQ(KindOfLabel(suffixes), KindOfLabel(label)) << label;
        EXPECT_EQ(IsFileColumn(suffixes), IsFileColumn(label)) << label;
        EXPECT_EQ(IsDateOrTimeColumn(suffixes), IsDateOrTimeColumn(label)) << label;
        EXPECT_EQ(IsTimeColumn(suffixes), IsTimeColumn(label)) << label;
        // 18 is the length of the three six-byte suffixes together, a bound that holds however
        // long the label is.
        EXPECT_LE(suffixes.size(), 18u);
    }
}
