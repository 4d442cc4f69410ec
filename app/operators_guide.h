// The operator's guide: where it is, and opening it in the desktop's viewer.
#ifndef TAVREL_OPERATORS_GUIDE_H
#define TAVREL_OPERATORS_GUIDE_H

#include <wx/string.h>

#include <vector>

// The places the guide may be, in order: beside an installed program (its prefix's
// share/doc/tavrel), the documentation folder of the configured install, and the source tree
// the program was built from.
std::vector<wxString> GuideCandidates(const wxString& executablePath);

// The first candidate that exists; empty when none does.
wxString FindGuide(const std::vector<wxString>& candidates);

#endif
