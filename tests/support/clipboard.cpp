/*
 * Fills, clears and reads the CLIPBOARD selection through the toolkit's clipboard, and each call
 * opens and closes it. Reading checks for the format before taking any data. The byte forms go
 * through the editor's conversion between bytes and text.
 */
#include "support/clipboard.h"

#include "grid/text_bytes.h"

#include <wx/clipbrd.h>

bool PutTextOnClipboard(const wxString& text)
{
    // The clipboard object keeps this setting from one call to the next, so each function sets it
    // again before opening.
    wxTheClipboard->UsePrimarySelection(false);
    if (!wxTheClipboard->Open())
        return false;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return true;
}

bool PutBytesOnClipboard(const std::string& bytes)
{
    return PutTextOnClipboard(BytesToText(bytes));
}

bool ClearClipboard()
{
    wxTheClipboard->UsePrimarySelection(false);
    if (!wxTheClipboard->Open())
        return false;
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    return true;
}

bool ReadClipboardData(wxTextDataObject& data, const wxDataFormat& format)
{
    wxTheClipboard->UsePrimarySelection(false);
    if (!wxTheClipboard->Open())
        return false;
    // GetData is tried only when the format is on offer; either way the clipboard is closed before
    // the function returns.
    const bool found = wxTheClipboard->IsSupported(format) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return found;
}

bool ReadClipboardText(wxString& text, const wxDataFormat& format)
{
    wxTextDataObject data;
    if (!ReadClipboardData(data, format))
        return false;
    text = data.GetText();
    return true;
}

bool ReadClipboardBytes(std::string& bytes)
{
    wxString text;
    if (!ReadClipboardText(text))
        return false;
    bytes = TextToBytes(text);
    return true;
}
