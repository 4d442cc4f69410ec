/*
 * Converts between byte strings and wxString with a UTF-8 converter that maps invalid bytes to
 * private-use characters and back, so bytes that are not UTF-8 survive the round trip.
 */
#include "app/text_bytes.h"

#include <wx/strconv.h>

namespace
{
const wxMBConvUTF8& ReversibleUtf8()
{
    static const wxMBConvUTF8 conv(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return conv;
}
} // namespace

wxString BytesToText(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    return wxString(bytes.data(), ReversibleUtf8(), bytes.size());
}

std::string TextToBytes(const wxString& text)
{
    if (text.empty())
        return std::string();
    const wxScopedCharBuffer buf = text.mb_str(ReversibleUtf8());
    return std::string(buf.data(), buf.length());
}
