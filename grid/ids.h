// Command and control ids of the main window's own commands.
#ifndef TAVREL_IDS_H
#define TAVREL_IDS_H

enum
{
    ID_EDITABLE = 102,
    ID_ENTRY_TEXT = 103,
    ID_COL_DRAG_RESIZE = 105,
    ID_GRID_DRAG_RESIZE = 107,
    ID_GRID_LINES = 109,
    ID_AUTOSIZE_COLS = 110,
    ID_INSERT_ROW = 123,
    ID_INSERT_COL = 124,
    ID_DELETE_ROWS = 125,
    ID_DELETE_COLS = 126,
    ID_CLEAR_CELLS = 127,
    ID_ENTER_BUTTON = 149,
    ID_ADJUST_TIMECODE = 154,
    // The keyboard's ways to what otherwise needs the mouse, and the guide.
    ID_COLUMN_LABEL = 160,
    ID_ADJUST_CURSOR_CELL = 161,
    ID_CHOOSE_FILE = 162,
    ID_SWITCH_FOCUS = 163,
    ID_GUIDE = 164,
    ID_COPY_TAB_SEPARATED = 165,
    // The spreadsheet round trip of the File menu.
    ID_EXPORT_CSV = 166,
    ID_IMPORT_CSV = 167,
    // Edit/Find Next and Find Previous, and the Find dialog's buttons for them.
    ID_FIND_NEXT = 168,
    ID_FIND_PREVIOUS = 169
};

#endif
