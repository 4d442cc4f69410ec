// Shared pieces of the GUI tests: a fixture that builds the real main window, captured log
// messages, and expectations for the program's own dialogs. Pumping events until the window
// settles (Pump, WaitFor), the clipboard and grid snapshots come from the test support library
// (tests/support), which the GUI benchmark uses too.
#ifndef TAVREL_GUI_TEST_H
#define TAVREL_GUI_TEST_H

#include "app/TrFrame.h"
#include "support/clipboard.h"
#include "support/grid_snapshot.h"
#include "support/settle.h"
#include "table/label_dialog.h"
#include "timecode/timecode_dialog.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Messages sent through wxLog since the last ClearLoggedMessages().
const std::vector<wxString>& LoggedMessages();
void ClearLoggedMessages();

// A fresh temporary directory, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const;

private:
    wxString m_path;
};

std::string ReadBytes(const wxString& path);

// The indexes 0 to count - 1 that are not in removed, in order.
std::vector<int> Remaining(int count, const std::set<int>& removed);
void WriteBytes(const wxString& path, const std::string& bytes);

// The clipboard's text as bytes (TextToBytes); a failure when it holds no text.
std::string ClipboardBytes();
// Puts the bytes (BytesToText) on the clipboard; a fatal failure when it cannot be opened.
void PutOnClipboard(const std::string& bytes);

// The label of an Edit menu item as the operator sees it: with the menu opened.
wxString OpenedMenuLabel(TavrelFrame* frame, int id);

// Runs cause (a refresh) and pumps until the window has been painted, so that what only
// drawing does has been done; then pumps until the window settles. False when no paint came.
bool WaitForPaint(wxWindow* window, const std::function<void()>& cause);

// The real main window, shown, for each test.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(""); }
    void TearDown() override { Close(); }

    void Open(const wxString& path);
    void Close();

    // Sends a menu or accelerator command to the window, as the toolkit would.
    void Command(int id);
    // Sends a grid event of the given type for a cell (or label, with -1) through the grid.
    void GridEvent(wxEventType type, int row, int col, bool ctrl = false, bool shift = false);
    // Opens the in-place editor on a cell and types the text, leaving the editor open.
    void TypeInCell(int row, int col, const wxString& text);
    // The same, then closes the editor as Enter does: the editor hides, then the value is saved.
    void EditInPlace(int row, int col, const wxString& text);
    // Clicks the ENTER button.
    void PressEnter();
    // After a command that may close the window: whether it did. The window may already be
    // deleted, so it is only looked for among the windows, never touched; once closed, frame
    // is null.
    bool WindowClosed();
    wxString Title() const { return frame->GetTitle(); }
    wxString Cell(int row, int col) const { return frame->Grid()->GetCellValue(row, col); }

    TavrelFrame* frame = nullptr;
};

// Answers a message box with the given button and records its caption and message.
class RecordMessage : public wxExpectModalBase<wxMessageDialog, RecordMessage>
{
public:
    RecordMessage(wxString& caption, wxString& message, int id = wxID_OK)
        : m_caption(caption), m_message(message), m_id(id)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_caption = dialog->GetCaption();
        m_message = dialog->GetMessage();
        return m_id;
    }

    wxString& m_caption;
    wxString& m_message;
    int m_id;
};

// Answers the label dialog: sets the name and kind, then presses the given button.
template <>
class wxExpectModal<MyLabelDialog> : public wxExpectModalBase<MyLabelDialog>
{
public:
    wxExpectModal(const wxString& name, ColumnKind kind, int id = wxID_OK)
        : m_name(name), m_kind(kind), m_id(id)
    {
    }
    // What the dialog showed when it opened.
    mutable wxString shownName;
    mutable std::optional<ColumnKind> shownKind;

protected:
    int OnInvoked(MyLabelDialog* dialog) const override;

    wxString m_name;
    ColumnKind m_kind;
    int m_id;
};

// Answers the offset dialog with the given fields and direction.
template <>
class wxExpectModal<TimeCodeDialog> : public wxExpectModalBase<TimeCodeDialog>
{
public:
    wxExpectModal(int hours, int minutes, int seconds, int frames, bool increment, int id = wxID_OK)
        : m_values{hours, minutes, seconds, frames}, m_increment(increment), m_id(id)
    {
    }

protected:
    int OnInvoked(TimeCodeDialog* dialog) const override;

    int m_values[4];
    bool m_increment;
    int m_id;
};

#endif
