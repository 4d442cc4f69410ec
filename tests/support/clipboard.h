// The system clipboard as the tests and the benchmark fill and read it: the CLIPBOARD
// selection of the X server, through the toolkit. Each call opens and closes it; each returns
// false when the clipboard could not be opened (or, reading, held no text of the format).
#ifndef TAVREL_TEST_SUPPORT_CLIPBOARD_H
#define TAVREL_TEST_SUPPORT_CLIPBOARD_H

#include <wx/dataobj.h>
#include <wx/string.h>

#include <string>

bool PutTextOnClipboard(const wxString& text);
// The bytes as the editor turns them into text (BytesToText).
bool PutBytesOnClipboard(const std::string& bytes);
bool ClearClipboard();

bool ReadClipboardData(wxTextDataObject& data, const wxDataFormat& format = wxDF_TEXT);
bool ReadClipboardText(wxString& text, const wxDataFormat& format = wxDF_TEXT);
// The text as the editor turns it into bytes (TextToBytes).
bool ReadClipboardBytes(std::string& bytes);

#endif
