// The window icon: every built-in size decodes to a square icon of that size; the main window
// holds the small sizes before it is shown and every size once it has been drawn.
#include "gui_test.h"

#include "app/app_icons.h"

#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/time.h>

#include <vector>

namespace
{
const std::vector<int> kSmallSizes = {16, 24, 32, 48, 64};
const std::vector<int> kAllSizes = {16, 24, 32, 48, 64, 128, 256};

std::vector<int> Sizes(const wxIconBundle& icons)
{
    std::vector<int> sizes;
    for (size_t i = 0; i < icons.GetIconCount(); ++i)
        sizes.push_back(icons.GetIconByIndex(i).GetWidth());
    return sizes;
}

// Pumps events until the window holds the given number of icons or two seconds pass.
bool WaitForIconCount(wxTopLevelWindow* window, size_t count)
{
    return WaitFor([&] { return window->GetIcons().GetIconCount() == count; }, 2000);
}
} // namespace

TEST(AppIcons, EveryBuiltInSizeDecodesToASquareIconWithTheArtInIt)
{
    const wxIconBundle icons = AppIconBundle();
    ASSERT_EQ(Sizes(icons), kAllSizes);
    for (size_t i = 0; i < icons.GetIconCount(); ++i)
    {
        const wxIcon icon = icons.GetIconByIndex(i);
        ASSERT_TRUE(icon.IsOk()) << kAllSizes[i];
        EXPECT_EQ(icon.GetHeight(), kAllSizes[i]);
        // Drawn art, not an empty or fully clear square: some pixels are opaque, some are not
        // the same colour as the first opaque one.
        wxBitmap bitmap(icon);
        wxImage image = bitmap.ConvertToImage();
        ASSERT_TRUE(image.IsOk());
        ASSERT_TRUE(image.HasAlpha()) << kAllSizes[i];
        int opaque = 0;
        bool varied = false;
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        int first = -1;
        for (int p = 0; p < image.GetWidth() * image.GetHeight(); ++p)
        {
            if (alpha[p] < 250)
                continue;
            ++opaque;
            if (first < 0)
                first = p;
            else if (rgb[3 * p] != rgb[3 * first] || rgb[3 * p + 1] != rgb[3 * first + 1] ||
                     rgb[3 * p + 2] != rgb[3 * first + 2])
                varied = true;
        }
        EXPECT_GT(opaque, 0) << kAllSizes[i];
        EXPECT_TRUE(varied) << kAllSizes[i];
    }
}

TEST(AppIcons, BundleKeepsToTheAskedSizes)
{
    EXPECT_EQ(Sizes(AppIconBundle(0, kEarlyIconMaxSize)), kSmallSizes);
    EXPECT_EQ(Sizes(AppIconBundle(kEarlyIconMaxSize + 1)), (std::vector<int>{128, 256}));
    EXPECT_EQ(Sizes(AppIconBundle(24, 48)), (std::vector<int>{24, 32, 48}));
    EXPECT_EQ(AppIconBundle(300).GetIconCount(), 0u);
}

TEST(AppIcons, MainWindowHoldsSmallSizesUntilDrawnThenEverySize)
{
    ClearLoggedMessages();
    auto* frame = new TavrelFrame("");
    // Before the window is shown only the small sizes are there, so mapping it sends little.
    EXPECT_EQ(Sizes(frame->GetIcons()), kSmallSizes);
    Pump();
    EXPECT_EQ(Sizes(frame->GetIcons()), kSmallSizes) << "large sizes before any paint";

    frame->Show(true);
    EXPECT_TRUE(WaitForIconCount(frame, kAllSizes.size()));
    EXPECT_EQ(Sizes(frame->GetIcons()), kAllSizes);

    // Later paints leave the set as it is.
    EXPECT_TRUE(WaitForPaint(frame->Grid()->GetGridWindow(),
                             [&] { frame->Grid()->GetGridWindow()->Refresh(); }));
    EXPECT_EQ(Sizes(frame->GetIcons()), kAllSizes);

    frame->Destroy();
    Pump();
}
