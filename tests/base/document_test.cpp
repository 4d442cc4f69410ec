// The document's bounded history and its modified mark, driven with trivial steps and a view that
// records what it was told to show: no window is needed.
#include "grid/document.h"
#include "grid/table_change.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Notes its number each time it is undone.
class NumberedStep : public wxCommand
{
public:
    NumberedStep(int number, std::vector<int>& undone)
        : wxCommand(true, "Step"), m_number(number), m_undone(undone)
    {
    }
    bool Do() override { return true; }
    bool Undo() override
    {
        m_undone.push_back(m_number);
        return true;
    }

private:
    int m_number;
    std::vector<int>& m_undone;
};

// '*' for a title with the modified mark, '-' for one without, 'T' for the table shown again.
class RecordingView : public DocumentView
{
public:
    void ShowTitle(bool modified) override { shown += modified ? '*' : '-'; }
    void ShowChangedTable() override { shown += 'T'; }
    std::string shown;
};
} // namespace

TEST(Document, HistoryKeepsOnlyTheNewestStepsUpToItsBound)
{
    for (const int bound : {1, 3, 200})
    {
        RecordingView view;
        Document document(view, bound);
        std::vector<int> undone;
        const int stored = bound + 30;
        for (int i = 0; i < stored; ++i)
            document.Change(std::make_unique<NumberedStep>(i, undone));
        while (document.Undo() && undone.size() <= static_cast<size_t>(stored))
        {
        }
        ASSERT_EQ(undone.size(), static_cast<size_t>(bound)) << bound;
        // Newest first; the oldest steps are the ones dropped.
        for (int k = 0; k < bound; ++k)
            EXPECT_EQ(undone[k], stored - 1 - k) << bound;
    }
}

// Each letter is one action: S a change with a step, M a change marked without one, U Undo,
// R Redo, V a save, L a save that left cells out (V then L, as a save reports it), Q a save whose
// cue list was not written (V then Q), C the cleared history of New and Open, N a table that no
// file holds as it is (one imported).
TEST(Document, ModifiedFollowsTheSavedStateTheMarksAndTheHistory)
{
    const struct
    {
        const char* actions;
        const char* modified; // after each action: m modified, c clean
        const char* shown;    // what the view was told, in order
    } cases[] = {
        {"S", "m", "T*"},
        {"SS", "mm", "T*T"}, // the title is touched only when the mark appears
        {"SU", "mc", "T*-T"},
        {"SUR", "mcm", "T*-T*T"},
        {"M", "m", "*"}, // no step: nothing of the table is shown again
        {"MM", "mm", "*"},
        {"MSU", "mmc", "*T-T"}, // back at the saved state the mark without a step goes too
        {"SVU", "mcm", "T*-*T"},
        {"SVUR", "mcmc", "T*-*T-T"},
        {"MV", "mc", "*-"},
        {"VL", "cm", "-*"},
        {"SVLU", "mcmm", "T*-*T"},
        {"SVLUR", "mcmmm", "T*-*TT"}, // back at a save that left cells out: still modified
        {"VLV", "cmc", "-*-"},
        {"SMC", "mmc", "T*"}, // the caller names the cleared document, which shows it
        {"VLC", "cmc", "-*"},
        {"VQ", "cm", "-*"},
        {"SVQUR", "mcmmm", "T*-*TT"}, // no step brings the cue list on disk up to date
        {"VQLV", "cmmc", "-*-"},      // both at once: the title is touched once
        {"SVLQ", "mcmm", "T*-*"},
        {"VQC", "cmc", "-*"},
        {"SCU", "mcc", "T*"}, // nothing left to undo
        {"U", "c", ""},
        {"R", "c", ""},
        {"CN", "cm", "*"},
        {"NSU", "mmm", "*TT"}, // unlike a mark without a step, Undo does not clear it
        {"NSUR", "mmmm", "*TTT"},
        {"NV", "mc", "*-"},
        {"NVSU", "mcmc", "*-T*-T"}, // saved once, the saved state is clean again
        {"NC", "mc", "*"},
    };
    for (const auto& c : cases)
    {
        RecordingView view;
        Document document(view, 200);
        std::vector<int> undone;
        std::string modified;
        for (const char* a = c.actions; *a; ++a)
        {
            switch (*a)
            {
            case 'S':
                document.Change(std::make_unique<NumberedStep>(0, undone));
                break;
            case 'M':
                document.MarkModified();
                break;
            case 'U':
                document.Undo();
                break;
            case 'R':
                document.Redo();
                break;
            case 'V':
                document.MarkSaved("show.tbl");
                break;
            case 'L':
                document.MarkSavedLeavingOut();
                break;
            case 'Q':
                document.MarkSavedWithoutCueList();
                break;
            case 'C':
                document.ClearHistory();
                break;
            case 'N':
                document.MarkNeverSaved();
                break;
            }
            modified += document.IsModified() ? 'm' : 'c';
        }
        EXPECT_EQ(modified, c.modified) << c.actions;
        EXPECT_EQ(view.shown, c.shown) << c.actions;
    }
}

TEST(Document, UndoAndRedoAnswerWhetherTheHistoryMoved)
{
    RecordingView view;
    Document document(view, 200);
    std::vector<int> undone;
    EXPECT_FALSE(document.Undo());
    document.Change(std::make_unique<NumberedStep>(7, undone));
    EXPECT_FALSE(document.Redo());
    EXPECT_TRUE(document.Undo());
    EXPECT_FALSE(document.Undo());
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(undone, std::vector<int>{7});
}

TEST(Document, WidthsAloneMarkTheDocumentWithoutShowingTheTableAgain)
{
    // Only what changed texts shows the table again (the entry line, the checks, the status
    // line, none of which follows the widths); every change is a step and sets the mark.
    struct Case
    {
        const char* name;
        TableChange (*make)();
        const char* shown;
    };
    const Case cases[] = {
        {"widths",
         [] {
             TableChange c;
             c.widths.push_back({0, 40, 80});
             c.widths.push_back({3, 70, 65});
             return c;
         },
         "*"},
        {"a label",
         [] {
             TableChange c;
             c.labels.push_back({0, "a", "b"});
             return c;
         },
         "T*"},
        {"widths and a text",
         [] {
             TableChange c;
             c.widths.push_back({0, 40, 80});
             c.cells.push_back({1, 1, "old"});
             return c;
         },
         "T*"},
    };
    for (const Case& c : cases)
    {
        RecordingView view;
        Document document(view, 10);
        document.Change(c.make(), "Step");
        EXPECT_EQ(view.shown, c.shown) << c.name;
        EXPECT_TRUE(document.IsModified()) << c.name;
        EXPECT_EQ(document.History().GetCommands().GetCount(), 1u) << c.name;
    }
}
