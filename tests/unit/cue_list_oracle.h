// A second statement of the cue-list cell form, kept in the tests only, as an oracle for the
// differential tests: the program decides the form in one place, CueListFormFor
// (table/cue_list_form.h), and this writes one cell the plain way, written independently of it,
// so the writer's bytes can be compared with it.
#ifndef TAVREL_CUE_LIST_ORACLE_H
#define TAVREL_CUE_LIST_ORACLE_H

#include "files/cue_list.h"
#include "timecode/timecode.h"

#include <string>

// The cue-list bytes of one cell text: quoted when it holds a colon and a backslash, packed when
// it holds a colon only, quoted when it holds a space, else bare.
inline void AppendCueListCellOracle(std::string& out, const std::string& text)
{
    const bool colon = text.find(':') != std::string::npos;
    if (colon && text.find('\\') == std::string::npos)
        out += std::to_string(PackTimeCodeValue(text));
    else if (colon || text.find(' ') != std::string::npos)
        AppendQuotedText(out, text);
    else
        out += text;
}

#endif
