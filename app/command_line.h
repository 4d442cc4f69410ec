// The command line as the bytes it was given. The toolkit converts arguments with the locale's
// conversion before the program sees them, and drops one it cannot convert: in the "C" locale
// that is every path with a byte above 127. So arguments that are not plain ASCII are handed to
// the toolkit as ASCII stand-ins and turned back into their own bytes here.
#ifndef TAVREL_COMMAND_LINE_H
#define TAVREL_COMMAND_LINE_H

#include <wx/string.h>

#include <string>
#include <vector>

// The arguments to give the toolkit: plain ASCII ones as they are, others as stand-ins.
std::vector<std::string> ArgumentsForToolkit(const std::vector<std::string>& raw);

// An argument as the toolkit handed it back, with a stand-in replaced by its own bytes (in the
// reversible text form of text_bytes.h, so a path that is not UTF-8 keeps every byte).
wxString ArgumentText(const wxString& fromToolkit, const std::vector<std::string>& raw);

#endif
