// The one place where cell and label bytes become wxString and back. Bytes that are not valid
// UTF-8 (tables written on Windows in an 8-bit code page) map to private-use characters and
// come back as the same bytes.
#ifndef TAVREL_TEXT_BYTES_H
#define TAVREL_TEXT_BYTES_H

#include <wx/string.h>

#include <string>

wxString BytesToText(const std::string& bytes);
std::string TextToBytes(const wxString& text);

#endif
