// Runs the tests of window-side code that needs no display: the toolkit's base library is
// started without a GUI application object, so nothing connects to a display, and every
// toolkit assert fails the test it came from.
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

#include <gtest/gtest.h>

namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assert in " << func.utf8_str() << ": "
                                          << cond.utf8_str() << " " << msg.utf8_str();
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 2;
    wxSetAssertHandler(FailOnAssert);
    return RUN_ALL_TESTS();
}
