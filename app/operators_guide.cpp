/*
 * Builds the list of places the guide may be and picks the first that exists on disk. The guide's
 * text is not read here.
 */
#include "app/operators_guide.h"

#include <wx/filename.h>

std::vector<wxString> GuideCandidates(const wxString& executablePath)
{
    std::vector<wxString> candidates;
    // <prefix>/bin/tavrel beside <prefix>/share/doc/tavrel/guide.md, wherever the prefix is.
    wxFileName beside(executablePath);
    // For /opt/t/bin/tavrel, dropping bin and appending three folders gives
    // /opt/t/share/doc/tavrel/guide.md.
    beside.RemoveLastDir();
    beside.AppendDir("share");
    beside.AppendDir("doc");
    beside.AppendDir("tavrel");
    beside.SetFullName("guide.md");
    candidates.push_back(beside.GetFullPath());
    candidates.push_back(TAVREL_INSTALLED_GUIDE);
    candidates.push_back(TAVREL_SOURCE_GUIDE);
    return candidates;
}

wxString FindGuide(const std::vector<wxString>& candidates)
{
    for (const wxString& path : candidates)
        if (wxFileName::FileExists(path))
            return path;
    return wxString();
}
