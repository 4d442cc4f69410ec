#include "app/app_icons.h"

#include "tavrel_icon_png.h" // generated from data/icons by cmake/install.cmake

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/toplevel.h>

namespace
{
// Runs once, on the first paint of the child SetAppIcons was given, and leaves the paint to
// its usual handler. The larger sizes go in on the next pass of the event loop, after the
// paint has finished.
void CompleteIconsAfterFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    auto* drawn = static_cast<wxWindow*>(event.GetEventObject());
    drawn->Unbind(wxEVT_PAINT, &CompleteIconsAfterFirstPaint);
    auto* window = wxDynamicCast(wxGetTopLevelParent(drawn), wxTopLevelWindow);
    if (!window)
        return;
    window->CallAfter([window] {
        wxIconBundle icons = window->GetIcons();
        const wxIconBundle large = AppIconBundle(kEarlyIconMaxSize + 1);
        for (size_t i = 0; i < large.GetIconCount(); ++i)
            icons.AddIcon(large.GetIconByIndex(i));
        window->SetIcons(icons);
    });
}
} // namespace

wxIconBundle AppIconBundle(int minSize, int maxSize)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle icons;
    for (const TavrelIconPng& png : kTavrelIconPngs)
    {
        if (png.size < minSize || png.size > maxSize)
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap::NewFromPNGData(png.data, png.length));
        icons.AddIcon(icon);
    }
    return icons;
}

void SetAppIcons(wxTopLevelWindow* window, wxWindow* drawn)
{
    window->SetIcons(AppIconBundle(0, kEarlyIconMaxSize));
    drawn->Bind(wxEVT_PAINT, &CompleteIconsAfterFirstPaint);
}
