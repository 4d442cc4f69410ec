#include "files/cue_list.h"

#include <cstring>

// Writes the text between quotes, each quote inside written twice so a reader can tell it from
// the closing one. Texts without quotes come out exactly as they were.
void AppendQuotedText(std::string& out, const std::string& text)
{
    // Most texts hold no quote: one memchr, then both quotes and the text in one write.
    if (!std::memchr(text.data(), '"', text.size()))
    {
        const size_t at = out.size();
        out.resize(at + text.size() + 2);
        char* p = &out[at];
        p[0] = '"';
        std::memcpy(p + 1, text.data(), text.size());
        p[text.size() + 1] = '"';
        return;
    }
    out += '"';
    size_t from = 0;
    for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', from))
    {
        out.append(text, from, at + 1 - from);
        out += '"';
        from = at + 1;
    }
    out.append(text, from, std::string::npos);
    out += '"';
}

std::string CueListPath(const std::string& tablePath)
{
    const size_t slash = tablePath.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = tablePath.rfind('.');
    // A dot in a directory name ("/my.cues/act1") is not an extension.
    if (dot == std::string::npos || dot < nameStart)
        return tablePath + ".txt";
    return tablePath.substr(0, dot) + ".txt";
}
