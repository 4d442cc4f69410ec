#include "app/command_line.h"

#include "grid/text_bytes.h"

namespace
{
// Begins with a control character, so no path or option typed by hand looks like it.
const char* const kStandIn = "\x01tavrel-argument-";

bool IsPlainAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    return true;
}
} // namespace

std::vector<std::string> ArgumentsForToolkit(const std::vector<std::string>& raw)
{
    std::vector<std::string> out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        out.push_back(IsPlainAscii(raw[i]) ? raw[i] : kStandIn + std::to_string(i));
    return out;
}

wxString ArgumentText(const wxString& fromToolkit, const std::vector<std::string>& raw)
{
    wxString index;
    if (!fromToolkit.StartsWith(kStandIn, &index))
        return fromToolkit;
    unsigned long i = 0;
    if (!index.ToULong(&i) || i >= raw.size())
        return fromToolkit;
    return BytesToText(raw[i]);
}
