// The harness's watch over the libraries under the toolkit: a wrong call into GLib or GTK, and
// pixman's report of an invalid rectangle, fail the test that made them; messages below a
// warning do not.
#include "gui_test.h"
#include "toolkit_messages.h"

#include <gtest/gtest-spi.h>

#include <cstdio>

extern "C"
{
    void g_log(const char* domain, int level, const char* format, ...);
    void g_object_unref(void* object);
}

namespace
{
constexpr int kLevelCritical = 1 << 3;
constexpr int kLevelWarning = 1 << 4;
constexpr int kLevelMessage = 1 << 5;
constexpr int kLevelInfo = 1 << 6;
} // namespace

TEST(ToolkitMessages, WarningsAndCriticalsFailWithTheirDomainAndText)
{
    // A real misuse: GObject's own check, logged as a critical of its domain.
    EXPECT_NONFATAL_FAILURE(g_object_unref(nullptr),
                            "GLib-GObject-CRITICAL: g_object_unref: assertion");
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", kLevelCritical, "made up %d", 1),
                            "Gtk-CRITICAL: made up 1");
    EXPECT_NONFATAL_FAILURE(g_log("Gdk", kLevelWarning, "made up"), "Gdk-WARNING: made up");
    EXPECT_NONFATAL_FAILURE(g_log(nullptr, kLevelWarning, "no domain"),
                            "(default domain)-WARNING: no domain");
}

TEST(ToolkitMessages, MessagesBelowAWarningPass)
{
    g_log("Gtk", kLevelMessage, "a message");
    g_log("Gtk", kLevelInfo, "some information");
}

TEST_F(FrameTest, PixmansInvalidRectangleReportFailsTheTest)
{
    // Refreshing a rectangle of negative width: GDK hands it to cairo, and pixman says so.
    wxWindow* cells = frame->Grid()->GetGridWindow();
    ASSERT_TRUE(WaitForPaint(cells, [cells] { cells->Refresh(); }));
    const wxRect inverted(40, 10, -30, 20);
    cells->Refresh(false, &inverted);
    const std::vector<std::string> reports = TakeLibraryBugReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              "pixman *** BUG ***: In pixman_region32_init_rect: Invalid rectangle passed");
    // Output that only looks like part of one is copied on and found nothing.
    std::fputs("*** BUG\n", stderr);
    EXPECT_TRUE(TakeLibraryBugReports().empty());
}
