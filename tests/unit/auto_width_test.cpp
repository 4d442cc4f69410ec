// Finding a column's widest cell from bounds while measuring as few cells as they allow, the
// toolkit's rule for the column's width, and when long work shows its progress.
#include "table/auto_width.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
// A case's name as a test name (letters and digits, the rest as underscores), so that ctest
// lists each case by what it tries rather than by the bytes of its parameter.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    // The name is copied so the loop can rewrite it: "no cells" becomes "no_cells", and a colon
    // followed by a space becomes two underscores.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A cell: its true width and what the model said of it.
struct TestCell
{
    // This is what the measuring callback returns when the row is asked for.
    int width;
    std::optional<WidthBounds> bounds; // none: the model could not bound it
};

WidthBounds Exact(int width) { return {width, width}; }
WidthBounds Between(int low, int high) { return {low, high}; }

struct WidestCase
{
    const char* name;
    std::vector<TestCell> cells;
    int widest;
    // The rows the callback must be asked for; the test checks separately that no row is asked
    // twice.
    std::set<int> measured; // rows
};

// Googletest prints a parameter through a PrintTo found beside its type, so the case's name
// replaces a dump of the struct in failure messages.
void PrintTo(const WidestCase& c, std::ostream* os) { *os << c.name; }

// In the fourth case, row 0 is exactly 50 and is measured. Row 1 may reach 51, past 50, so it is
// measured too. Row 2 tops out at 49 and is skipped.
const WidestCase kWidestCases[] = {
    {"exact widths: only the widest is measured, once",
     {{40, Exact(40)}, {70, Exact(70)}, {55, Exact(55)}},
     70,
     {1}},
    {"ties at the widest: one measured",
     {{60, Exact(60)}, {60, Exact(60)}, {60, Exact(60)}, {60, Exact(60)}},
     60,
     {0}},
    {"a cell without bounds is always measured",
     {{30, Exact(30)}, {90, std::nullopt}, {20, std::nullopt}},
     90,
     {1, 2}},
    {"bounds that reach past the widest known are measured",
     {{50, Exact(50)}, {49, Between(48, 51)}, {47, Between(46, 49)}},
     50,
     {0, 1}},
    {"a bounded cell can be the widest", {{50, Exact(50)}, {52, Between(51, 53)}}, 52, {1}},
    {"bounded cells only: measured from the widest bound down",
     {{20, Between(19, 21)}, {31, Between(30, 32)}, {29, Between(28, 30)}},
     31,
     {1}},
    {"no cells", {}, 0, {}},
};

class WidestCellTest : public ::testing::TestWithParam<WidestCase>
{
};

TEST_P(WidestCellTest, MeasuresOnlyCellsThatMightBeWidest)
{
    const WidestCase& c = GetParam();
    WidestCell widest;
    for (size_t row = 0; row < c.cells.size(); ++row)
        widest.Add(static_cast<int>(row), c.cells[row].bounds);
    std::multiset<int> measured;
    // Starts at -1 so that the empty case, which expects 0, shows that Resolve wrote the width.
    int width = -1;
    const WidestCell::Outcome outcome = widest.Resolve(
        [&](int row) -> std::optional<int> {
            measured.insert(row);
            return c.cells[static_cast<size_t>(row)].width;
        },
        width);
    EXPECT_EQ(outcome, WidestCell::Outcome::Found) << c.name;
    EXPECT_EQ(width, c.widest) << c.name;
    EXPECT_EQ(std::set<int>(measured.begin(), measured.end()), c.measured) << c.name;
    // The multiset keeps repeats, so a row measured twice makes this count larger than the set's.
    EXPECT_EQ(measured.size(), c.measured.size()) << c.name << ": a cell measured twice";
}

INSTANTIATE_TEST_SUITE_P(Cases, WidestCellTest, ::testing::ValuesIn(kWidestCases),
                         CaseName<WidestCase>);

TEST(WidestCellTest, KnownWidthsCountAndPruneAtOnce)
{
    WidestCell widest;
    widest.AddKnown(80);
    // No wider than a cell known to be 80 wide: dropped as it comes.
    widest.Add(0, Exact(80));
    widest.Add(1, Between(70, 79));
    EXPECT_EQ(widest.Candidates(), 0u);
    // Its high bound of 81 passes the known 80, and a row without bounds may be any width, so both
    // of them stay.
    widest.Add(2, Between(79, 81));
    widest.Add(3, std::nullopt);
    EXPECT_EQ(widest.Candidates(), 2u);
    int width = 0;
    std::vector<int> measured;
    ASSERT_EQ(widest.Resolve(
                  [&](int row) -> std::optional<int> {
                      measured.push_back(row);
                      return row == 2 ? 81 : 10;
                  },
                  width),
              WidestCell::Outcome::Found);
    EXPECT_EQ(width, 81);
    // The row without bounds is expected to be measured before the bounded one.
    EXPECT_EQ(measured, (std::vector<int>{3, 2}));
}

TEST(WidestCellTest, AMeasurementOutsideItsBoundsContradicts)
{
    struct Case
    {
        WidthBounds bounds;
        int measured;
    };
    // Each case measures one past an end: both ends of an exact bound and both ends of a range.
    for (const Case& c : {Case{Exact(50), 51}, Case{Exact(50), 49}, Case{Between(40, 45), 46},
                          Case{Between(40, 45), 39}})
    {
        WidestCell widest;
        widest.Add(0, c.bounds);
        int width = 0;
        EXPECT_EQ(widest.Resolve([&](int) -> std::optional<int> { return c.measured; }, width),
                  WidestCell::Outcome::Contradicted)
            << c.bounds.low << "-" << c.bounds.high << " measured " << c.measured;
    }
}

TEST(WidestCellTest, CancelledMeasurementStops)
{
    WidestCell widest;
    for (int row = 0; row < 5; ++row)
        widest.Add(row, std::nullopt);
    int calls = 0;
    int width = 0;
    EXPECT_EQ(widest.Resolve(
                  [&](int) -> std::optional<int> {
                      // The third call cancels; calls staying at 3 shows that Resolve asks for no
                      // more rows after it.
                      if (++calls == 3)
                          return std::nullopt;
                      return 10;
                  },
                  width),
              WidestCell::Outcome::Cancelled);
    EXPECT_EQ(calls, 3);
}

struct RuleCase
{
    const char* name;
    ColumnSizing column;
    int width;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// The margin is 10 and the default width is 80 unless a case says otherwise.
ColumnSizing Sizing(int widest, int label, int minimal, int margin = 10, int defaultWidth = 80)
{
    ColumnSizing c;
    c.widestCell = widest;
    c.labelExtent = label;
    c.margin = margin;
    c.defaultWidth = defaultWidth;
    c.minimalWidth = minimal;
    return c;
}

// The cases fit the larger of widest cell plus margin, label extent and minimal width. For
// example, 3 + 10 = 13 against 12 and 45 gives 45, and 30 + 10 = 40 beats 12 and 15. With no cell
// width and no label extent, the default 80 is used instead.
const RuleCase kRuleCases[] = {
    {"widest cell and margin", Sizing(100, 40, 15), 110},
    {"label wider than cell and margin", Sizing(100, 130, 15), 130},
    {"label as wide as cell and margin", Sizing(100, 110, 15), 110},
    {"empty cells: the label", Sizing(0, 37, 15), 37},
    {"empty cells, no label extent: the default width", Sizing(0, 0, 15), 80},
    {"minimal width wins", Sizing(3, 12, 45), 45},
    {"minimal width below", Sizing(30, 12, 15), 40},
};

class AutoSizedWidthTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(AutoSizedWidthTest, FollowsTheGridsRule)
{
    EXPECT_EQ(AutoSizedWidth(GetParam().column), GetParam().width) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoSizedWidthTest, ::testing::ValuesIn(kRuleCases),
                         CaseName<RuleCase>);

} // namespace
