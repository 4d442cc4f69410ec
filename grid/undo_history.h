// The table's undo history. The Edit menu's Undo and Redo items are enabled as the history
// changes, while their labels ("&Undo Paste") are brought up to date when a menu opens: changing
// a menu label costs GTK far more than any small command, and nobody sees it until then.
#ifndef TAVREL_GRID_UNDO_HISTORY_H
#define TAVREL_GRID_UNDO_HISTORY_H

#include <wx/cmdproc.h>

class UndoHistory : public wxCommandProcessor
{
public:
    using wxCommandProcessor::wxCommandProcessor;

    // Called by the history after every change.
    void SetMenuStrings() override;
    // Labels the Undo and Redo items for what they would do now.
    void ShowMenuLabels();
    // How many cell texts the step Undo (or Redo) would run now keeps; 0 when there is none.
    long long UndoCells() const;
    long long RedoCells() const;

private:
    bool m_labelsStale = true;
};

#endif
