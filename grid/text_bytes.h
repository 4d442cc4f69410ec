// The one place where cell and label bytes become wxString and back. Bytes that are not valid
// UTF-8 (tables written on Windows in an 8-bit code page) map to private-use characters and
// come back as the same bytes, by the rule of table/cell_utf8.h.
#ifndef TAVREL_TEXT_BYTES_H
#define TAVREL_TEXT_BYTES_H

#include <wx/string.h>

#include <string>

wxString BytesToText(const std::string& bytes);
std::string TextToBytes(const wxString& text);
// The same, appended to bytes already there.
void AppendTextBytes(const wxString& text, std::string& bytes);
// The same for text held elsewhere than in a wxString (a converter's buffer).
std::string TextToBytes(const wchar_t* text, size_t length);

#endif
