// How the cue list writes one cell: the one rule that the table writer follows and the status
// line explains.
#ifndef TAVREL_CUE_LIST_FORM_H
#define TAVREL_CUE_LIST_FORM_H

#include <string>

enum class CueListForm
{
    Bare,   // the text as it is
    Quoted, // between double quotes, each quote inside written twice, as in the table file
    Packed  // the decimal number PackTimeCodeValue makes of it
};

// The form, from which of three bytes the text holds. A colon makes a timecode, packed, unless a
// backslash makes the text a Windows path ("C:\..."), quoted; without a colon, a space needs
// quotes; anything else is written bare. The colon decides before the space, so a timecode with
// a stray space is still packed.
constexpr CueListForm CueListFormFor(bool hasColon, bool hasBackslash, bool hasSpace)
{
    if (hasColon)
        return hasBackslash ? CueListForm::Quoted : CueListForm::Packed;
    return hasSpace ? CueListForm::Quoted : CueListForm::Bare;
}

inline CueListForm CueListFormOf(const std::string& text)
{
    return CueListFormFor(text.find(':') != std::string::npos, text.find('\\') != std::string::npos,
                          text.find(' ') != std::string::npos);
}

#endif
